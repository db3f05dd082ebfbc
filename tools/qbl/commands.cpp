// SPDX-License-Identifier: MIT
// The tables of the qbl tool: every subcommand (name, one-line summary, help text, handler and,
// for a command whose exit status 1 is an answer, the status for output that was lost; the
// comment above each row names the file of the handler) and the sections of `qbl demo`.
#include "commands.h"

namespace qbl::tool {
namespace {

// In alphabetical order of names: `qbl --help` lists them in this order.
const TCommand kCommands[] = {
    // cmd_coder.cpp
    {"a85", "ASCII85 encode or decode", kA85Help, RunA85},
    // cmd_append.cpp
    {"append", "append lines to a text file (created if missing)", kAppendHelp, RunAppend},
    // cmd_asc.cpp
    {"asc", "read the header of an ASC data file (exit 1 if malformed)", kAscHelp, RunAsc},
    // cmd_assoc.cpp
    {"assoc", "the open command of a file extension (or its MIME type)", kAssocHelp, RunAssoc},
    // cmd_color.cpp
    {"color", "a color in HSI, CMY, CMYK, gray and the X11 list", kColorHelp, RunColor},
    // cmd_ls.cpp
    {"count", "count the files matching a mask", kCountHelp, RunCount},
    // cmd_cp.cpp
    {"cp", "copy a file with its time (progress bar, Ctrl-C stops)", kCpHelp, RunCp},
    // cmd_cp.cpp
    {"cptree", "copy a directory tree (links kept as links)", kCpTreeHelp, RunCpTree},
    // cmd_cpu.cpp
    {"cpu", "identify the processor and measure its speed", kCpuHelp, RunCpu},
    // cmd_checksum.cpp
    {"crc16", "CRC-16 (ZModem or CCITT) of files or standard input", kCrc16Help, RunCrc16},
    // cmd_checksum.cpp
    {"crc32", "CRC-32 of files or standard input", kCrc32Help, RunCrc32},
    // cmd_demo.cpp
    {"demo", "a short tour of the library", kDemoHelp, RunDemo},
    // cmd_detect.cpp
    {"detect", "the first file matching a mask in a tree (exit 1 if none)", kDetectHelp, RunDetect,
     2},
    // cmd_dirs.cpp
    {"dirs", "the system, Windows and temporary folders", kDirsHelp, RunDirs},
    // cmd_drives.cpp
    {"drives", "the drives, their types and free space", kDrivesHelp, RunDrives},
    // cmd_env.cpp
    {"env", "an environment variable, name case ignored", kEnvHelp, RunEnv},
    // cmd_filetype.cpp
    {"filetype", "the encoding of text files by their byte-order mark", kFileTypeHelp, RunFileType},
    // cmd_findtext.cpp
    {"findtext", "the position of a text in a text file (exit 1 if absent)", kFindTextHelp,
     RunFindText, 2},
    // cmd_format.cpp
    {"format", "format a number (fixed, exponent, significant digits)", kFormatHelp, RunFormat},
    // cmd_draw.cpp
    {"frame", "draw a frame style (or all six) as a PNG picture", kFrameHelp, RunFrame},
    // cmd_grep.cpp
    {"grep", "print the lines that a regular expression matches", kGrepHelp, RunGrep, 2},
    // cmd_html.cpp
    {"html", "fill the special tags of an HTML template", kHtmlHelp, RunHtml},
    // cmd_label.cpp
    {"label", "write a text label's XML-like block to a file or read it back", kLabelHelp,
     RunLabel},
    // cmd_lines.cpp
    {"lines", "print the lines the stream line reader reads", kLinesHelp, RunLines},
    // cmd_ls.cpp
    {"ls", "list the files matching a mask, optionally recursive", kLsHelp, RunLs},
    // cmd_draw.cpp
    {"marks", "draw the catalogue of the 256 marks as a PNG picture", kMarksHelp, RunMarks},
    // cmd_version.cpp
    {"modules", "list the modules in start order", kModulesHelp, RunModules},
    // cmd_palette.cpp
    {"palette", "fill a color palette and write its file", kPaletteHelp, RunPalette},
    // cmd_password.cpp
    {"password", "pronounceable random passwords", kPasswordHelp, RunPassword},
    // cmd_path.cpp
    {"path", "take a path apart (abridge, parent, strip-ext, dos83, drive, long)", kPathHelp,
     RunPath},
    // cmd_coder.cpp
    {"rle", "run-length encode or decode", kRleHelp, RunRle},
    // cmd_rmtree.cpp
    {"rmtree", "delete a directory tree (asks on a terminal)", kRmTreeHelp, RunRmTree},
    // cmd_savedialog.cpp
    {"save-dialog", "ask for the name of a file to save (terminal or GTK)", kSaveDialogHelp,
     RunSaveDialog},
    // cmd_scan.cpp
    {"scan", "show what the number scanners read from a text", kScanHelp, RunScan},
    // cmd_checksum.cpp
    {"sha1", "SHA-1 digest of files or standard input", kSha1Help, RunSha1},
    // cmd_table.cpp
    {"table", "sort, search and convert CSV files with the string table", kTableHelp, RunTable},
    // cmd_tags.cpp
    {"tags", "step through the XML-like tags of a file", kTagsHelp, RunTags},
    // cmd_format.cpp
    {"time", "format a duration in seconds as a clock text", kTimeHelp, RunTime},
    // cmd_trash.cpp
    {"trash", "move files to the user's trash", kTrashHelp, RunTrash},
    // cmd_html.cpp
    {"url", "percent-encode or decode URL text", kUrlHelp, RunUrl},
    // cmd_version.cpp
    {"version", "print the library version", kVersionHelp, RunVersion},
    // cmd_color.cpp
    {"wavelength", "the color of light of one wavelength", kWavelengthHelp, RunWavelength},
    // cmd_wc.cpp
    {"wc", "count the lines (or words) of text files", kWcHelp, RunWc},
    // cmd_writable.cpp
    {"writable", "whether a file can be created in a directory", kWritableHelp, RunWritable},
};

// Each row pairs the heading of a `qbl demo` section with the function that writes it to the
// stream. Unlike the commands, these rows are not alphabetical, so moving a row changes the order
// the demo shows. A new section needs its `Demo...` function declared in commands.h under
// cmd_demo.cpp, its definition in that file and a row here. Most headings name their module before
// a colon, but a few, such as "colors" and "tokenizing", do not.
const TDemoSection kDemoSections[] = {
    {"package", DemoPackage},
    {"univconst: constants", DemoConstants},
    {"qblbase: enumeration names", DemoNameTables},
    {"qblbase: locale tables", DemoLocaleTables},
    {"qblbase: number scanners", DemoScanners},
    {"qblbase: point marks", DemoMarks},
    {"colors", DemoColors},
    {"color arrays", DemoPalette},
    {"stringl: number formatting", DemoNumbers},
    {"stringl: durations", DemoTimes},
    {"string editing", DemoEdit},
    {"tokenizing", DemoTokenize},
    {"stringl: regular expressions", DemoGrep},
    {"streams: reading lines", DemoLines},
    {"streams: scanning numbers", DemoStreamNumbers},
    {"streams: XML-like tags and attributes", DemoTags},
    {"htmlsupport: HTML templates", DemoHtml},
    {"htmlsupport: URL coding", DemoUrl},
    {"dstruct: containers", DemoContainers},
    {"dstruct: checksums and coders", DemoChecksums},
    {"dstruct: combinatorics", DemoCombinatorics},
    {"dstruct: string table and associative array", DemoTable},
    {"cpuid: CPU identification", DemoCpu},
    {"filesys: paths", DemoFiles},
};

}  // namespace

// The span views the static array, so it stays valid for the whole run and takes its length from
// the array: a new row needs no count updated anywhere. main() searches it from start to end
// without stopping at a match, so with two rows of one name the later row runs. `qbl --help` pads
// each name to twelve columns, and a name of twelve characters or more gets a single space. A row
// with a fifth field (2 for detect, findtext and grep) gives the status main() returns when an
// `EOutputFailure` escapes the handler.
std::span<const TCommand> Commands() {
  return kCommands;
}

// Like `Commands()`, this returns a view of a static array, so the span may be kept and iterated
// at any time. Its length is the number of rows in `kDemoSections`, and its order is the order of
// those rows.
std::span<const TDemoSection> DemoSections() {
  return kDemoSections;
}

}  // namespace qbl::tool
