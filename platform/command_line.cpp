/*
 * Reads a command line with QCommandLineParser before any application object exists. fill turns a
 * Syntax into the parser's options and positional words, adding help and version. read parses the
 * words and prints help, version or the error. Otherwise it gathers the positional words and each
 * given option's value under that option's longest name. help_text builds a parser of its own so
 * that --help-all can list the Qt options that read's parser hides. Text crosses into Qt and back
 * as UTF-8.
 */
#include "platform/command_line.h"

#include <QCommandLineParser>
#include <QStringList>

namespace tumbrix::command_line {
namespace {

QString qs(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

std::string utf8(const QString& text) {
    return text.toStdString();
}

// The option's name the reading hands back: its longest.
std::string key_of(const Option& option) {
    // Ties keep the first name of the greatest length, since only a strictly longer one replaces
    // it; {"k", "keyword"} gives "keyword".
    std::string key;
    for (const std::string& name : option.names)
        if (name.size() > key.size()) key = name;
    return key;
}

bool has_qt_options(const Syntax& syntax) {
    for (const Option& option : syntax.options)
        if (option.qt) return true;
    return false;
}

// With Qt's options the parser reads "-platform xcb" as Qt does, one long
// option; -h and -v still work as they are single letters.
void fill(QCommandLineParser& parser, const Syntax& syntax, bool show_qt) {
    if (has_qt_options(syntax))
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    if (syntax.command_first)
        parser.setOptionsAfterPositionalArgumentsMode(
            QCommandLineParser::ParseAsPositionalArguments);
    parser.setApplicationDescription(qs(syntax.description));
    parser.addOption(QCommandLineOption({QStringLiteral(u"h"), QStringLiteral(u"help")},
                                        QStringLiteral(u"Displays help on commandline options.")));
    if (has_qt_options(syntax))
        parser.addOption(QCommandLineOption(
            QStringLiteral(u"help-all"), QStringLiteral(u"Displays help including Qt's options.")));
    if (syntax.version)
        parser.addOption(QCommandLineOption({QStringLiteral(u"v"), QStringLiteral(u"version")},
                                            QStringLiteral(u"Displays version information.")));
    for (const Option& option : syntax.options) {
        QStringList names;
        for (const std::string& name : option.names) names << qs(name);
        QCommandLineOption added(names, qs(option.description), qs(option.value_name));
        // Hidden options are still accepted; only --help-all, which passes show_qt true, lists
        // them.
        if (option.qt && !show_qt) added.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(added);
    }
    for (const Syntax::Word& word : syntax.words)
        parser.addPositionalArgument(qs(word.name), qs(word.description), qs(word.name));
}

// Qt's help names the program by the application's first argument, which is
// not there yet; the usage line takes the program's own name.
std::string help_text(const Syntax& syntax, bool show_qt) {
    QCommandLineParser parser;
    fill(parser, syntax, show_qt);
    const QString text = parser.helpText();
    // Everything before " [options]", Qt's "Usage:" and its own program name, is dropped and
    // replaced by syntax.program.
    const qsizetype tail = text.indexOf(QStringLiteral(u" [options]"));
    std::string help = "Usage: " + syntax.program + utf8(text.mid(tail));
    if (!syntax.epilogue.empty()) help += "\n" + syntax.epilogue;
    return help;
}

}  // namespace

Reading read(const Syntax& syntax, const std::vector<std::string>& words, std::ostream& out,
             std::ostream& err) {
    QCommandLineParser parser;
    fill(parser, syntax, false);
    // QCommandLineParser::parse skips the first argument as the program's name, so the syntax's
    // program goes first.
    QStringList arguments{qs(syntax.program)};
    for (const std::string& word : words) arguments << qs(word);

    Reading reading;
    // Writes the problem and the hint on err, sets the exit status 2 and returns a copy of the
    // reading so far.
    const auto cannot_follow = [&](const std::string& problem) {
        err << syntax.program << ": " << problem << "\n"
            << "Try '" << syntax.program << " --help' for more information.\n";
        reading.ended = 2;
        return reading;
    };
    if (!parser.parse(arguments)) return cannot_follow(utf8(parser.errorText()));
    if (parser.isSet(QStringLiteral(u"help")) ||
        (has_qt_options(syntax) && parser.isSet(QStringLiteral(u"help-all")))) {
        // Qt's options show only for --help-all given without --help; with both, the plain help
        // wins.
        out << help_text(syntax, !parser.isSet(QStringLiteral(u"help")));
        reading.ended = 0;
        return reading;
    }
    if (syntax.version && parser.isSet(QStringLiteral(u"version"))) {
        out << syntax.program << " " << TUMBRIX_VERSION << "\n";
        reading.ended = 0;
        return reading;
    }
    for (const QString& word : parser.positionalArguments()) reading.words.push_back(utf8(word));
    // A syntax without positional words refuses any, naming the first one.
    if (syntax.words.empty() && !reading.words.empty())
        return cannot_follow("unexpected argument '" + reading.words.front() + "'");
    for (const Option& option : syntax.options) {
        const QString name = qs(option.names.front());
        // Looked up by the option's first name but stored under its longest; a repeated option
        // keeps its last value, which is what QCommandLineParser::value returns.
        if (parser.isSet(name))
            reading.values[key_of(option)] =
                option.value_name.empty() ? std::string() : utf8(parser.value(name));
    }
    return reading;
}

std::vector<std::string> words_of(int argc, char* argv[]) {
    std::vector<std::string> words;
    // Each word is decoded from the local 8-bit encoding and handed on as UTF-8.
    for (int i = 1; i < argc; ++i) words.push_back(utf8(QString::fromLocal8Bit(argv[i])));
    return words;
}

std::vector<Option> qt_window_options() {
    // Names and values as Qt's QGuiApplication and QApplication read them.
    const auto qt = [](std::string name, std::string description, std::string value = {}) {
        // Each Qt option gets a single name and the qt flag; an empty value name, as for reverse
        // and widgetcount, means it takes no value.
        return Option{{std::move(name)}, std::move(description), std::move(value), true};
    };
    return {
        qt("platform", "The window system plugin (xcb, wayland, offscreen...).", "name[:options]"),
        qt("platformpluginpath", "Where to look for window system plugins.", "path"),
        qt("platformtheme", "The desktop theme plugin.", "theme"),
        qt("plugin", "An extra input plugin to load.", "plugin"),
        qt("display", "The X server to show the window on.", "display"),
        qt("geometry", "The main window's size and place on X11.", "geometry"),
        qt("qwindowgeometry", "The main window's size and place.", "geometry"),
        qt("qwindowicon", "The main window's icon.", "icon"),
        qt("qwindowtitle", "The main window's title.", "title"),
        qt("reverse", "Lays the window out from right to left."),
        qt("session", "Restores the session of that name.", "session"),
        qt("style", "The widget style (Fusion, Windows...).", "style"),
        qt("stylesheet", "A style sheet file to apply.", "file"),
        qt("widgetcount", "Prints how many widgets are left at the end."),
    };
}

}  // namespace tumbrix::command_line
