/*
 * Builds quorrel-convert's usage and help text. The prose tables are chosen per platform at
 * compile time and gathered into kProse, which helpProse() hands out. helpText() joins that prose
 * with a mode list built from commands() and an option list built from options(), each laid out in
 * fixed columns. Both texts begin with the same synopsis line, and every line they add ends in a
 * newline.
 */
#include "cli/help_text.h"

#include <algorithm>

#include "cli/command_line.h"
#include "cli/commands.h"

namespace quorrel::cli {
namespace {

#ifdef _WIN32
// Chosen by the preprocessor but tested with an ordinary if in modeExample, so both example forms
// are compiled on every platform.
constexpr bool kWindows = true;
// Commands that work alike in cmd.exe and PowerShell: no printf, no single quotes, and -o rather
// than >, with which Windows PowerShell would rewrite the bytes as UTF-16.
constexpr std::string_view kExamples[] = {
    "quorrel-convert t2s -o new.txt old.txt",
    "quorrel-convert s2t --in-place chapter*.txt",
    "quorrel-convert pinyin --encoding gbk -o names-pinyin.txt names.txt",
    "quorrel-convert 6 --encoding gbk numbers.txt",
    "quorrel-convert number-to-amount -o amounts-in-words.txt amounts.txt",
    "quorrel-convert pinyin --phrases --style tone-number -o out.txt chapter1.txt",
};
// Only on Windows, where it leads the notes, ahead of the paragraphs both platforms share.
constexpr std::string_view kConsole[] = {
    "The examples work alike in the Command Prompt and PowerShell. A Chinese console",
    "shows code page 936 (GBK): see results there with --encoding gbk, or switch it",
    "to UTF-8 first with chcp 65001.",
};
#else
constexpr bool kWindows = false;
// The POSIX examples may use the shell's > redirection; the example that names a mode by its
// number is only in the Windows list.
constexpr std::string_view kExamples[] = {
    "quorrel-convert t2s old.txt > new.txt",
    "quorrel-convert s2t --in-place chapter*.txt",
    "quorrel-convert pinyin --encoding gbk -o names-pinyin.txt names.txt",
    "quorrel-convert number-to-amount -o amounts-in-words.txt amounts.txt",
    "quorrel-convert pinyin --phrases --style tone-number -o out.txt chapter1.txt",
};
#endif

// The prose fits a console window 80 columns wide, a Chinese character taking two.
constexpr std::string_view kPieces[] = {
    "Input of any length is converted in pieces, in the same small memory. Line",
    "breaks are converted as CR LF pairs, as in the window, and come out in the form",
    "they had, but for pinyin: there a line break becomes a space, as every pair that",
    "is no hanzi does.",
};
constexpr std::string_view kPinyinPairs[] = {
    "Pinyin reads the code page 936 bytes in pairs from the first byte, as the window",
    "does, not character by character: a pair that is a GB2312 hanzi gives its",
    "toneless reading and a space, any other pair a space alone. So an odd number of",
    "one-byte characters puts the pairs out of step ('a中国' gives ' xie ', 'ab中国'",
    "' zhong guo '), and a character that GB2312 lacks (漢, an emoji) becomes spaces.",
};
constexpr std::string_view kReplacing[] = {
    "--in-place and -o write a new file beside the target, flush it to disk and",
    "rename it over the target, keeping its permissions, access control list and",
    "extended attributes; a symbolic link stays a link to the file written. On any",
    "error, or when interrupted, the target is left as it was, and an interrupted run",
    "says which target it was writing and whether that was done. No temporary file",
    "remains; only a kill that no program can catch (SIGKILL) may leave one,",
    ".NAME.quorrel-XXXXXX, where the system has no unnamed files (O_TMPFILE on",
    "Linux).",
};
constexpr std::string_view kInPlaceAndOutput[] = {
    "--in-place, as sed -i, replaces a write-protected FILE in a folder the user may",
    "write, and splits a hard link: the name converted gets the new file, its other",
    "names keep the old one. A FILE that is no regular file (a FIFO, a device) is",
    "refused. On Linux, runs that convert one FILE in place take turns; one that",
    "waits more than 10 seconds gives up on it. -o, as the shell's '>', refuses a",
    "file the user may not write, and through a symbolic link that points to no file",
    "yet makes that file. On Windows a read-only target is refused by both. A long",
    "run shows its progress on standard error when that is a terminal.",
};
constexpr std::string_view kNumbers[] = {
    "number-to-chinese and number-to-amount convert every number in the text:",
    "1,234 and １２３ are read, -5 is 负五, 3.14 三点一四, 2021年 二〇二一年;",
    "digits that touch a letter (MP3) and numbers past 20 digits stay.",
    "number-to-amount writes 元, 角 and 分 (100 壹佰元整, 1000.05 壹仟元零伍分) and",
    "refuses a number with more than two decimals, naming its line.",
    "chinese-to-number reads numerals (两千, 一万二, 二〇二一) and 大写 amounts back",
    "to digits; words that hold numerals (统一, 一些, 星期一) and guesses (三四个,",
    "十几) stay.",
};
constexpr std::string_view kReaderPinyin[] = {
    "pinyin --phrases reads each hanzi as its word reads it (银行 yín háng), else by",
    "a few context rules (一 and 不 take the tone they are spoken with: yí gè, bú",
    "shì), else by its most common reading; traditional and rare hanzi too. One",
    "syllable per hanzi, separated by one space; other characters are kept as they",
    "are, set off from syllables by a space unless they are spaces or line breaks.",
    "With --heteronyms a hanzi that no word or rule decides shows every reading, most",
    "common first, joined with '/'.",
};
#ifdef _WIN32
// The notes print in this order, each after a blank line, with kConsole first.
constexpr Paragraph kNotes[] = {kConsole,          kPieces,  kPinyinPairs, kReplacing,
                                kInPlaceAndOutput, kNumbers, kReaderPinyin};
#else
// The same notes without kConsole.
constexpr Paragraph kNotes[] = {kPieces,  kPinyinPairs,  kReplacing, kInPlaceAndOutput,
                                kNumbers, kReaderPinyin};
#endif

// Its first line is printed right after 'Exit status: ' on the heading's own line; the lines after
// it start in the first column.
constexpr std::string_view kExitStatus[] = {
    "0 on success; 1 when some FILE could not be converted",
    "(invalid UTF-8, a NUL byte, an unreadable file, an amount that number-to-amount",
    "cannot write: each is named on standard error, and the other FILEs are still",
    "converted) or on a failed write (a closed pipe, a full disk); 2 for a wrong",
    "MODE or option. A FILE is checked before anything of it is written to standard",
    "output; from a pipe, everything before the bad byte or the refused amount is",
    "converted and stays written, and so may part of a FILE that is changed while it",
    "is converted to standard output.",
};

// Printed after the synopsis and a blank line, before the list of modes.
constexpr std::string_view kDescription[] = {
    "Converts each FILE in turn, or standard input when there is none or FILE is '-',",
    "and writes the results to standard output. MODE is one of the names below, or",
    "the number of a mode of the Quorrel window.",
};

// Aggregate initialisation in HelpProse's field order: examples, notes, exit status, synopsis,
// description. Each array becomes a span over its whole length, so a line added to a table needs
// no other change.
constexpr HelpProse kProse{kExamples, kNotes, kExitStatus,
                           "quorrel-convert MODE [OPTION...] [FILE...]", kDescription};

// "  -o, --output FILE  " and the like, padded to the column where the help begins.
std::string optionLabel(const Option& option) {
    std::string label = "  ";
    // An option without a short name has its long name right after the two leading spaces.
    if (!option.shortName.empty()) {
        label += std::string(option.shortName) + ", ";
    }
    label += option.name;
    if (!option.valueName.empty()) {
        label += " " + std::string(option.valueName);
    }
    // Pads to 23 columns, or to two spaces past a longer label: '  -o, --output FILE' is 19
    // characters and gets four spaces, and a 25-character label ends at 27.
    label.resize(std::max<std::size_t>(label.size() + 2, 23), ' ');
    return label;
}

// A mode's example: as a command on POSIX; on Windows as what goes in and what comes out, for a
// text piped to a program comes in the console's code page from cmd.exe and as question marks
// from Windows PowerShell.
std::string modeExample(const Command& command) {
    if (kWindows) {
        return std::string(command.exampleInput) + " -> " + std::string(command.exampleOutput);
    }
    // For a mode named t2s this gives printf '<input>' | quorrel-convert t2s   -> '<output>', the
    // input placed between single quotes as it stands.
    return "printf '" + std::string(command.exampleInput) + "' | quorrel-convert " +
           std::string(command.name) + "   -> '" + std::string(command.exampleOutput) + "'";
}

std::string modeList() {
    std::string text;
    for (const Command& command : commands()) {
        // A mode whose number is 0 has no window number and gets three spaces, as wide as a
        // one-digit '6, ', so its name lines up with the numbered ones.
        std::string label = command.number != 0 ? std::to_string(command.number) + ", " : "   ";
        label += command.name;
        // The number and name fill 26 columns, so with the two leading spaces every summary starts
        // at column 28, the indent of the example line below it.
        label.resize(26, ' ');
        text += "  " + label + std::string(command.summary) + "\n";
        text += std::string(28, ' ') + modeExample(command) + "\n";
    }
    return text;
}

std::string optionList() {
    std::string text;
    for (const Option& option : options()) {
        std::string label = optionLabel(option);
        // The label goes before the first help line only; later lines get spaces of the same
        // width, and an option with no help lines adds nothing to the list.
        for (const std::string_view line : option.help) {
            text += label + std::string(line) + "\n";
            label.assign(label.size(), ' ');
        }
    }
    return text;
}

}  // namespace

// A reference to the constant-initialised kProse, valid for the whole run; its spans point into
// the static tables above.
const HelpProse& helpProse() { return kProse; }

std::string usageText() {
    // The short text for a wrong command line, printed after the error message.
    return "Usage: " + std::string(kProse.synopsis) +
           "\nTry 'quorrel-convert --help' for the list of modes.\n";
}

std::string helpText() {
    // Order: synopsis, description, modes, options, examples, each note after a blank line, then
    // the exit status; the section headings come from here, not from kProse.
    std::string text = "Usage: " + std::string(kProse.synopsis) + "\n\n";
    for (const std::string_view line : kProse.description) {
        text += std::string(line) + "\n";
    }
    text += "\n" + modeList() + "\nOptions:\n" + optionList() + "\nExamples:\n";
    for (const std::string_view example : kProse.examples) {
        text += "  " + std::string(example) + "\n";
    }
    // Paragraph is a span, so taking it by value copies only a pointer and a length.
    for (const Paragraph paragraph : kProse.notes) {
        text += "\n";
        for (const std::string_view line : paragraph) {
            text += std::string(line) + "\n";
        }
    }
    text += "\nExit status: ";
    for (const std::string_view line : kProse.exitStatus) {
        text += std::string(line) + "\n";
    }
    return text;
}

}  // namespace quorrel::cli
