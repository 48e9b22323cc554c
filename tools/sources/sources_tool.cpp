/*
 * Reads the tumbrix-sources command line in two stages and runs the chosen command over the source
 * definitions. read_tool_command_line first parses with a global syntax whose first word names a
 * command, and finds that command in the static commands() table. It then reads the remaining
 * words with that command's own syntax, and the command's accepts hook may refuse the reading
 * before anything runs. The resulting ToolCall lets the caller ask needs_application before
 * run_tool_call dispatches to the command's run function. A command line that cannot be used ends
 * with status 2.
 */
#include "tools/sources/sources_tool.h"

#include <QWebEngineView>
#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>

#include "platform/browser_box.h"
#include "platform/codepage.h"
#include "sources/definition_fields.h"
#include "sources/definitions_file.h"
#include "sources/source_check.h"
#include "tools/sources/search_lines.h"
#include "web/browser_page.h"
#include "web/timed_web_request.h"

namespace tumbrix::source_check {
namespace {

// Found on nearly every page of a search engine or a file-share site.
const char* const kDefaultKeyword = "电影";

// The sources named, in the order of the definitions; all when none is named.
std::optional<SourceDefinitions> chosen(const std::vector<std::string>& names,
                                        const SourceDefinitions& definitions, std::ostream& err) {
    // The result follows the order of `names`, and a name given twice takes its source twice; the
    // first unknown name stops everything and lists the known names.
    if (names.empty()) return definitions;
    SourceDefinitions chosen;
    for (const std::string& name : names) {
        auto found = std::find_if(definitions.begin(), definitions.end(),
                                  [&](const SourceDefinition& d) { return d.name == name; });
        if (found == definitions.end()) {
            err << "tumbrix-sources: no source named '" << name << "'; the sources are:";
            for (const SourceDefinition& d : definitions) err << " " << d.name;
            err << "\n";
            return std::nullopt;
        }
        chosen.push_back(*found);
    }
    return chosen;
}

// A keyword given in UTF-8, as GBK.
std::optional<Text> gbk_keyword(const std::string& given, std::ostream& err) {
    const Text keyword = codepage::utf8_to_gbk(given);
    // The round trip catches characters GBK lacks: their GBK form converts back to different UTF-8
    // and is refused, as is a keyword that converts to nothing.
    if (keyword.empty() || codepage::gbk_to_utf8(keyword) != given) {
        err << "tumbrix-sources: the keyword must be a text GBK can hold\n";
        return std::nullopt;
    }
    return keyword;
}

// The keyword --keyword gives, or the default; nullopt when it cannot be used.
std::optional<Text> check_keyword(const command_line::Reading& call, std::ostream& err) {
    const auto given = call.values.find("keyword");
    // No --keyword at all takes the default, but --keyword with an empty value is refused rather
    // than taken as the default.
    if (given == call.values.end()) return Text(kDefaultKeyword);
    if (given->second.empty()) {
        err << "tumbrix-sources: --keyword wants a keyword\n";
        return std::nullopt;
    }
    return gbk_keyword(given->second, err);
}

int check(const command_line::Reading& call, const SourceDefinitions& definitions,
          std::ostream& out, std::ostream& err, std::chrono::milliseconds limit) {
    // The same reading the accepts hook made; status 2 here matches that hook's refusal.
    const std::optional<Text> keyword = check_keyword(call, err);
    if (!keyword) return 2;
    const std::optional<SourceDefinitions> sources = chosen(call.words, definitions, err);
    if (!sources) return 2;

    // A reader box for the browser sources, made when the first one needs it.
    std::unique_ptr<QWebEngineView> box;
    // The box lives in the captured unique_ptr: one box is reused for every browser fetch of this
    // check and deleted when check returns, after the loop.
    const CheckFetch fetch = [&box, limit](const Text& url, bool browser) {
        Fetched fetched;
        if (browser) {
            if (!box) box.reset(create_browser_box(nullptr));
            // A browser fetch fills only the body; its headers stay empty.
            fetched.body = read_browser_page(box.get(), url, limit);
            return fetched;
        }
        RequestOptions options;
        options.response_headers = &fetched.headers;
        // Same rounding as the request path of check_source: whole seconds, rounded up, at least
        // 1.
        options.timeout_seconds =
            static_cast<int32_t>(std::max<int64_t>(1, (limit.count() + 999) / 1000));
        fetched.body = timed_web_request(url, options);
        return fetched;
    };
    bool all_work = true;
    for (const SourceDefinition& source : *sources) {
        const SourceCheck result = check_source(source, *keyword, fetch);
        // Each line is flushed as soon as its source is checked, so results show while slower
        // sources are still being fetched.
        out << check_line(result) << "\n" << std::flush;
        all_work = all_work && result.verdict == Verdict::works;
    }
    // An empty source list gives 0, since no source failed.
    return all_work ? 0 : 1;
}

// The keyword of `search`, its first word; nullopt when it cannot be used.
std::optional<Text> search_keyword(const command_line::Reading& call, std::ostream& err) {
    if (call.words.empty() || call.words[0].empty()) {
        err << "tumbrix-sources: search wants a keyword\n";
        return std::nullopt;
    }
    return gbk_keyword(call.words[0], err);
}

// The all-sources search: the sources named, or every source the window's
// all-sources search runs.
int search(const command_line::Reading& call, const SourceDefinitions& definitions,
           std::ostream& out, std::ostream& err, std::chrono::milliseconds limit) {
    const std::optional<Text> keyword = search_keyword(call, err);
    if (!keyword) return 2;
    // Every word after the keyword is taken as a source name.
    const std::vector<std::string> names(call.words.begin() + 1, call.words.end());
    const std::optional<SourceDefinitions> named = chosen(names, definitions, err);
    if (!named) return 2;
    for (const SourceDefinition& d : *named) {
        // A named source of the bt kind stops the search with status 2 before anything is
        // searched.
        if (d.kind == SearchKind::bt) {
            err << "tumbrix-sources: '" << d.name << "' is not a cloud-disk source\n";
            return 2;
        }
    }
    // Without names, the set returned by all_search_sources is searched, not every definition.
    return search_lines(names.empty() ? all_search_sources(definitions) : *named, *keyword, out,
                        limit);
}

int show(const command_line::Reading& call, const SourceDefinitions& definitions, std::ostream& out,
         std::ostream& err, std::chrono::milliseconds) {
    const std::optional<SourceDefinitions> sources = chosen(call.words, definitions, err);
    if (!sources) return 2;
    out << write_definitions(*sources);
    return 0;
}

int schema(const command_line::Reading&, const SourceDefinitions&, std::ostream& out, std::ostream&,
           std::chrono::milliseconds) {
    out << definitions_schema();
    return 0;
}

using CommandRun = int (*)(const command_line::Reading&, const SourceDefinitions&, std::ostream&,
                           std::ostream&, std::chrono::milliseconds);
// Says on `err` what of a command line read its command cannot use, before
// anything is read or started; true when there is nothing to say.
using CommandAccepts = bool (*)(const command_line::Reading&, std::ostream& err);

// The word list shared by show and check: optional source names.
const command_line::Syntax::Word kSources{"[SOURCE...]",
                                          "The sources to take, by name; all when none is named."};

// The commands: each is read by a parser of its own from the words after its
// name, and `tumbrix-sources COMMAND --help` prints that parser's help.
struct Command {
    const char* name;
    const char* summary;
    std::vector<command_line::Option> options;
    std::vector<command_line::Syntax::Word> words;
    // Called by run_tool_call with the reading of the command's own words.
    CommandRun run;
    // Called only after the command's own parser succeeded; nullptr accepts every reading.
    CommandAccepts accepts = nullptr;
    bool needs_application = false;  // reads pages in a browser box
};

const std::vector<Command>& commands() {
    // Built once on first use. The hooks are capture-free lambdas, so they convert to
    // CommandAccepts; show and schema have no hook, and only check and search set
    // needs_application.
    static const std::vector<Command> table = {
        {"show",
         "Prints the source definitions in effect, as a file to copy into sources.toml.",
         {},
         {kSources},
         show},
        {"check",
         "Fetches each source's first result page and says whether the source still works.",
         {{{"keyword"},
           "The keyword to search for (" + codepage::gbk_to_utf8(kDefaultKeyword) +
               " when none is given).",
           "keyword"}},
         {kSources},
         check,
         [](const command_line::Reading& call, std::ostream& err) {
             // Reports a keyword that cannot be used while the command line is read, so the call
             // ends with 2 and nothing is fetched.
             return check_keyword(call, err).has_value();
         },
         true},
        {"search",
         "Searches the cloud-disk sources at once and prints each result as a line of JSON.",
         {},
         {{"KEYWORD", "The keyword to search for."},
          {"[SOURCE...]",
           "The cloud-disk sources to search, by name; when none is named, every source whose "
           "button the window shows."}},
         search,
         [](const command_line::Reading& call, std::ostream& err) {
             return search_keyword(call, err).has_value();
         },
         true},
        {"schema",
         "Prints the JSON Schema of sources.toml, for an editor to check the file against.",
         {},
         {},
         schema},
    };
    return table;
}

command_line::Syntax tool_syntax() {
    command_line::Syntax syntax;
    syntax.program = "tumbrix-sources";
    syntax.description =
        "Shows the source definitions Tumbrix uses and checks which sources still work.";
    syntax.words = {{"command",
                     "One of the commands below; 'tumbrix-sources COMMAND --help' "
                     "describes it."}};
    syntax.command_first = true;
    size_t width = 0;
    // Names are padded to the longest name plus two spaces: for show, check, search and schema the
    // width is 6, so "show" gets four spaces and "search" two.
    for (const Command& command : commands()) width = std::max(width, std::strlen(command.name));
    syntax.epilogue = "Commands:\n";
    for (const Command& command : commands()) {
        const std::string name = command.name;
        syntax.epilogue +=
            "  " + name + std::string(width + 2 - name.size(), ' ') + command.summary + "\n";
    }
    return syntax;
}

command_line::Syntax command_syntax(const Command& command) {
    command_line::Syntax syntax;
    syntax.program = std::string("tumbrix-sources ") + command.name;
    syntax.description = command.summary;
    syntax.options = command.options;
    syntax.words = command.words;
    // A single command's syntax offers no --version.
    syntax.version = false;
    return syntax;
}

// A linear search of the table; nullptr for an unknown name.
const Command* command_named(const std::string& name) {
    for (const Command& command : commands())
        if (name == command.name) return &command;
    return nullptr;
}

}  // namespace

ToolCall read_tool_command_line(const std::vector<std::string>& args, std::ostream& out,
                                std::ostream& err) {
    ToolCall call;
    const command_line::Reading global = command_line::read(tool_syntax(), args, out, err);
    // When the global parser already ended the call, its status is kept and no command is looked
    // up.
    if (global.ended) {
        call.ended = global.ended;
        return call;
    }
    // Writes the problem and a pointer to the global help, and returns the call ended with 2;
    // command stays empty, so needs_application is false.
    const auto cannot_follow = [&](const std::string& problem) {
        err << "tumbrix-sources: " << problem << "\n"
            << "Try 'tumbrix-sources --help' for more information.\n";
        call.ended = 2;
        return call;
    };
    if (global.words.empty()) return cannot_follow("no command given");
    const Command* command = command_named(global.words.front());
    if (!command) {
        std::string known;
        for (const Command& c : commands()) known += std::string(" ") + c.name;
        return cannot_follow("unknown command '" + global.words.front() +
                             "'; the commands are:" + known);
    }
    const std::vector<std::string> rest(global.words.begin() + 1, global.words.end());
    call.reading = command_line::read(command_syntax(*command), rest, out, err);
    call.ended = call.reading.ended;
    // The accepts hook runs only when the command's parser did not end the call; its refusal ends
    // the call with 2, and command is still set.
    if (!call.ended && command->accepts && !command->accepts(call.reading, err)) call.ended = 2;
    call.command = command->name;
    return call;
}

bool needs_application(const ToolCall& call) {
    const Command* command = command_named(call.command);
    // False for any ended call, so no application object is made for help or for a refused command
    // line.
    return !call.ended && command && command->needs_application;
}

int run_tool_call(const ToolCall& call, const SourceDefinitions& definitions, std::ostream& out,
                  std::ostream& err, std::chrono::milliseconds limit) {
    if (call.ended) return *call.ended;
    // Relies on call.command naming a table entry whenever ended is unset, as
    // read_tool_command_line ensures.
    return command_named(call.command)->run(call.reading, definitions, out, err, limit);
}

int run_sources_tool(const std::vector<std::string>& args, const SourceDefinitions& definitions,
                     std::ostream& out, std::ostream& err, std::chrono::milliseconds limit) {
    return run_tool_call(read_tool_command_line(args, out, err), definitions, out, err, limit);
}

}  // namespace tumbrix::source_check
