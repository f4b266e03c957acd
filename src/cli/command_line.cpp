// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/command_line.h"

#include "cli/text_table.h"

#include <algorithm>

namespace nalvor {

namespace {

bool IsHelpWord(std::string_view word) { return word == "--help" || word == "-h"; }

const OptionSyntax* FindOption(const CommandSyntax& syntax, std::string_view word)
{
    const auto found = std::find_if(
        syntax.options.begin(), syntax.options.end(), [word](const OptionSyntax& option) {
            // Without the check for an empty short name, an empty word would match the first
            // option that has none.
            return option.name == word || (!option.shortName.empty() && option.shortName == word);
        });
    // The pointer leads into syntax.options, so it is good only as long as that vector is left as
    // it is.
    return found == syntax.options.end() ? nullptr : &*found;
}

constexpr std::size_t kHelpColumns = 80;

// A lone "-" is too short to be an option and so is read as an argument.
bool IsOptionWord(std::string_view word) { return word.size() > 1 && word.front() == '-'; }

// "-ovalue": a short option of a value written together with it.
const OptionSyntax* JoinedShortOption(const CommandSyntax& syntax, std::string_view word)
{
    // Leaves out "-o" by itself, whose value is the next word, and long options, whose second
    // character is a dash.
    if (word.size() <= 2 || word[1] == '-') {
        return nullptr;
    }
    const OptionSyntax* option = FindOption(syntax, word.substr(0, 2));
    // A switch takes no joined value, so short switches cannot be run together: such a word is
    // then looked up whole.
    return option != nullptr && !option->valueName.empty() ? option : nullptr;
}

const OptionSyntax kHelpOption { "--help", "-h", {}, "muestra esta ayuda" };

std::string OptionLabel(const OptionSyntax& option)
{
    std::string label = option.shortName.empty()
        ? std::string(option.name)
        : std::string(option.shortName) + ", " + std::string(option.name);
    if (!option.valueName.empty()) {
        label += ' ';
        label += option.valueName;
    }
    return label;
}

} // namespace

bool ParsedCommand::Has(std::string_view option) const
{
    return switches.find(option) != switches.end() || values.find(option) != values.end();
}

// The view points into the stored value and must not outlive this command or a change of that
// value.
std::optional<std::string_view> ParsedCommand::Value(std::string_view option) const
{
    const auto found = values.find(option);
    if (found == values.end()) {
        return std::nullopt;
    }
    return std::string_view(found->second);
}

ParseOutcome ParseCommandLine(const CommandSyntax& syntax, std::span<const std::string> words)
{
    ParseOutcome outcome;
    // Help wins wherever its word stands, even after "--" or in the place of an option's value.
    // The command then has no arguments or values and no error, so a caller must look at help
    // before it reads them.
    if (std::any_of(words.begin(), words.end(), IsHelpWord)) {
        outcome.command.help = true;
        return outcome;
    }
    ParsedCommand& command = outcome.command;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (optionsEnded || !IsOptionWord(word)) {
            command.arguments.push_back(word);
            continue;
        }
        if (word == "--") {
            optionsEnded = true;
            continue;
        }
        // Tried before the split at "=", so "-oa=b" gives the value "a=b" and "-o=b" gives "=b".
        if (const OptionSyntax* joined = JoinedShortOption(syntax, word)) {
            command.values[std::string(joined->name)] = word.substr(2);
            continue;
        }
        // With no "=" the position is npos, and substr then takes the whole word as the name.
        const std::size_t equals = word.find('=');
        const std::string_view name = std::string_view(word).substr(0, equals);
        const OptionSyntax* option = FindOption(syntax, name);
        if (option == nullptr) {
            outcome.error = "opción desconocida: " + std::string(name);
            return outcome;
        }
        // Both spellings are stored under the long name, the one that Has and Value look up; when
        // an option that takes a value is repeated, the last value stays.
        const std::string key(option->name);
        if (option->valueName.empty()) {
            if (equals != std::string::npos) {
                outcome.error = "la opción " + key + " no lleva valor";
                return outcome;
            }
            command.switches.insert(key);
        } else if (equals != std::string::npos) {
            // Only the first "=" splits, and nothing after it gives an empty value, which still
            // counts as given.
            command.values[key] = word.substr(equals + 1);
        } else if (i + 1 < words.size()) {
            // The next word is the value whatever it looks like, "--" or another option included;
            // the increment keeps the loop from reading it again.
            command.values[key] = words[++i];
        } else {
            outcome.error = "falta el valor de " + key;
            return outcome;
        }
    }
    // The count of arguments given is also the index of the first one missing: with one given of
    // two, arguments[1] is named.
    if (command.arguments.size() < syntax.arguments.size()) {
        outcome.error = "falta " + std::string(syntax.arguments[command.arguments.size()]);
    } else if (command.arguments.size() > syntax.arguments.size() && !syntax.lastArgumentRepeats) {
        outcome.error = "argumento de más: " + command.arguments[syntax.arguments.size()];
    } else {
        const auto missing = std::find_if(
            syntax.options.begin(), syntax.options.end(), [&command](const OptionSyntax& option) {
                return option.required && !command.Has(option.name);
            });
        if (missing != syntax.options.end()) {
            outcome.error = "falta " + OptionLabel(*missing);
        }
    }
    return outcome;
}

std::string UsageLine(const CommandSyntax& syntax, std::string_view program)
{
    std::string line = "Uso: " + std::string(program) + ' ' + std::string(syntax.name);
    for (const std::string_view argument : syntax.arguments) {
        line += ' ';
        line += argument;
    }
    if (syntax.lastArgumentRepeats) {
        line += "…";
    }
    for (const OptionSyntax& option : syntax.options) {
        if (option.required) {
            // Usage shows a required option by its short name where it has one, while the error
            // for a missing one shows the full label.
            line += ' ' + std::string(option.shortName.empty() ? option.name : option.shortName)
                + ' ' + std::string(option.valueName);
        }
    }
    if (!syntax.options.empty()) {
        line += " [opciones]";
    }
    return line + '\n';
}

std::string HelpText(const CommandSyntax& syntax, std::string_view program)
{
    // Wrapped drops the usage line's own newline and ends with one, so the newline added here
    // leaves a blank line before the summary.
    std::string text = Wrapped(UsageLine(syntax, program)) + '\n' + Wrapped(syntax.summary);
    std::vector<OptionSyntax> options = syntax.options;
    options.push_back(kHelpOption);
    std::size_t width = 0;
    for (const OptionSyntax& option : options) {
        // Widths are counted in characters, not bytes, so that accented letters do not shift the
        // column.
        width = std::max(width, CharacterCount(OptionLabel(option)));
    }
    text += "\nOpciones:\n";
    for (const OptionSyntax& option : options) {
        const std::string label = OptionLabel(option);
        const std::string lead = "  " + label + std::string(width - CharacterCount(label) + 2, ' ');
        // The indent is the two blanks before the label, the widest label and the two after it.
        // With a widest label of 12, one of 10 gets 4 blanks, and both its help and the lines that
        // continue it start after 16 columns.
        text += Wrapped(lead + std::string(option.help), width + 4);
    }
    return text;
}

// Breaks text only at blanks, keeping runs of them as they are within a line, and indents every
// line but the first. The result ends in one newline, even for empty text.
std::string Wrapped(std::string_view text, std::size_t indent)
{
    while (!text.empty() && text.back() == '\n') {
        text.remove_suffix(1);
    }
    std::string out;
    std::string line;
    bool lineHasWord = false;
    std::size_t start = 0;
    while (start < text.size()) {
        // A blank and the word after it, or a blank of the padding.
        const std::size_t end = std::min(text.find(' ', start + 1), text.size());
        const std::string_view piece = text.substr(start, end - start);
        start = end;
        const std::size_t wordAt = piece.find_first_not_of(' ');
        // A line breaks only once it holds a word, so one too long for the width is kept whole.
        // The piece's leading blank counts: after 74 characters a blank and five letters make 80
        // and stay, after 75 they move down.
        if (wordAt != std::string_view::npos && lineHasWord
            && CharacterCount(line) + CharacterCount(piece) > kHelpColumns) {
            out += line + '\n';
            line = std::string(indent, ' ');
            // The blank before the word is dropped at a break, so the word starts exactly at the
            // indent.
            line += piece.substr(wordAt);
        } else {
            line += piece;
        }
        lineHasWord = lineHasWord || wordAt != std::string_view::npos;
    }
    return out + line + '\n';
}

} // namespace nalvor
