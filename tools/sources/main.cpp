// tumbrix-sources: the source definitions in effect, and a check of which
// sources still work (see sources_tool.h). Reads the user's sources.toml as
// Tumbrix does and says on standard error what of it was refused.
#include <unistd.h>

#include <QApplication>
#include <iostream>
#include <optional>

#include "platform/codepage.h"
#include "platform/command_line.h"
#include "sources/definitions_file.h"
#include "tools/sources/sources_tool.h"

int main(int argc, char* argv[]) {
    namespace tool = tumbrix::source_check;
    const tool::ToolCall call = tool::read_tool_command_line(
        tumbrix::command_line::words_of(argc, argv), std::cout, std::cerr);
    if (call.ended) return *call.ended;

    const tumbrix::DefinitionsRead read =
        tumbrix::read_user_definitions(tumbrix::user_definitions_file());
    const tumbrix::Text refused = tumbrix::definitions_message(read.problems);
    if (!refused.empty()) std::cerr << tumbrix::codepage::gbk_to_utf8(refused) << "\n";

    std::optional<QApplication> app;
    int app_argc = 3;
    char platform_option[] = "-platform";
    char offscreen[] = "offscreen";
    char* app_argv[] = {argv[0], platform_option, offscreen, nullptr};
    if (tool::needs_application(call)) {
        // The check shows no window: the browser sources load their pages
        // offscreen. Chromium refuses its sandbox as root.
        if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        app.emplace(app_argc, app_argv);
    }
    return tool::run_tool_call(call, read.definitions, std::cout, std::cerr);
}
