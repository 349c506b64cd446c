#pragma once

#include <QStringList>

#include <optional>

// The program's command line. It takes no arguments of its own but --help and --version; Qt's
// own options (-platform, -display, ...) are Qt's. Each step returns the exit code to end with,
// or nothing to go on.
namespace CommandLine {

// --help or --version: printed before any window or display is needed.
std::optional<int> answerInformationOptions(int argc, char** argv);

// Where no display can be opened for the platform Qt would use, one line that says so, exit 1,
// instead of Qt's abort with its advice to reinstall the program.
std::optional<int> checkDisplay(int argc, char** argv);

// Once the application object has taken Qt's own options: anything left is an error.
std::optional<int> rejectOtherArguments(const QStringList& arguments);

} // namespace CommandLine
