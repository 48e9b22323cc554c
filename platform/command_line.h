#pragma once
// A program's command line, read before its application object exists, so
// that a window program answers --help and --version without a display. Qt's
// parser reads it; every text comes and goes in UTF-8.
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace tumbrix::command_line {

struct Option {
    std::vector<std::string> names;  // "k", "keyword": -k and --keyword
    std::string description;
    std::string value_name;  // empty: the option takes no value
    bool qt = false;         // one of Qt's own, shown by --help-all only
};

struct Syntax {
    std::string program;      // "tumbrix", or "tumbrix-sources check" for a command
    std::string description;  // the line under the usage line
    std::vector<Option> options;
    // The positional words by name and meaning, for the usage line and the
    // help ("command", "[SOURCE...]"); none when the program takes none.
    struct Word {
        std::string name;
        std::string description;
    };
    std::vector<Word> words;
    // The first word is a command and everything after it, options too, is
    // the command's own to read.
    bool command_first = false;
    std::string epilogue;  // printed after the help (a list of the commands)
    bool version = true;   // -v/--version (a command leaves it to its program)
};

struct Reading {
    std::optional<int> ended;  // the exit status when the program ends here
    // Each option given, by its longest name, with its value ("" for one
    // that takes none).
    std::map<std::string, std::string> values;
    std::vector<std::string> words;
};

// Reads `words` (without the program's name) as `syntax` says, after adding
// -h/--help, --help-all (when the syntax has Qt's options) and -v/--version
// (when the syntax asks for it).
// Help and version are printed on `out` and end the program with 0; a command
// line it cannot follow is said on `err` with a hint and ends it with 2.
Reading read(const Syntax& syntax, const std::vector<std::string>& words, std::ostream& out,
             std::ostream& err);

// The words after argv[0].
std::vector<std::string> words_of(int argc, char* argv[]);

// Qt's options of a window program (-platform, -style, -display...): it
// accepts them and leaves them to Qt.
std::vector<Option> qt_window_options();

}  // namespace tumbrix::command_line
