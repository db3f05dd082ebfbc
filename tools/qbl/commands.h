// SPDX-License-Identifier: MIT
// The qbl tool's subcommands and demo sections. Each cmd_*.cpp file defines the help texts,
// handlers and demo sections of its topic, declared below file by file; commands.cpp holds the
// two tables that main() and `qbl demo` read. A new subcommand: its help text and handler go
// into the cmd_*.cpp file of its topic, their declarations here and a row into the table of
// commands.cpp.
#ifndef QBL_TOOLS_QBL_COMMANDS_H
#define QBL_TOOLS_QBL_COMMANDS_H

#include <ostream>
#include <span>

#include "command.h"

namespace qbl::tool {

// Every subcommand, in alphabetical order of names (`qbl --help` lists them so).
std::span<const TCommand> Commands();
// The sections of `qbl demo`, in the order it shows them (the modules' start order).
std::span<const TDemoSection> DemoSections();

// cmd_append.cpp
extern const char* const kAppendHelp;
int RunAppend(TArgs& A, std::ostream& Out);

// cmd_asc.cpp
extern const char* const kAscHelp;
int RunAsc(TArgs& A, std::ostream& Out);

// cmd_assoc.cpp
extern const char* const kAssocHelp;
int RunAssoc(TArgs& A, std::ostream& Out);

// cmd_checksum.cpp
extern const char* const kCrc32Help;
extern const char* const kCrc16Help;
extern const char* const kSha1Help;
int RunCrc32(TArgs& A, std::ostream& Out);
int RunCrc16(TArgs& A, std::ostream& Out);
int RunSha1(TArgs& A, std::ostream& Out);

// cmd_coder.cpp
extern const char* const kA85Help;
extern const char* const kRleHelp;
int RunA85(TArgs& A, std::ostream& Out);
int RunRle(TArgs& A, std::ostream& Out);

// cmd_color.cpp
extern const char* const kColorHelp;
extern const char* const kWavelengthHelp;
int RunColor(TArgs& A, std::ostream& Out);
int RunWavelength(TArgs& A, std::ostream& Out);

// cmd_cp.cpp
extern const char* const kCpHelp;
extern const char* const kCpTreeHelp;
int RunCp(TArgs& A, std::ostream& Out);
int RunCpTree(TArgs& A, std::ostream& Out);

// cmd_cpu.cpp
extern const char* const kCpuHelp;
int RunCpu(TArgs& A, std::ostream& Out);

// cmd_demo.cpp
extern const char* const kDemoHelp;
int RunDemo(TArgs& A, std::ostream& Out);
void DemoPackage(std::ostream& Out);
void DemoConstants(std::ostream& Out);
void DemoNameTables(std::ostream& Out);
void DemoLocaleTables(std::ostream& Out);
void DemoScanners(std::ostream& Out);
void DemoMarks(std::ostream& Out);
void DemoColors(std::ostream& Out);
void DemoPalette(std::ostream& Out);
void DemoNumbers(std::ostream& Out);
void DemoTimes(std::ostream& Out);
void DemoEdit(std::ostream& Out);
void DemoTokenize(std::ostream& Out);
void DemoGrep(std::ostream& Out);
void DemoLines(std::ostream& Out);
void DemoStreamNumbers(std::ostream& Out);
void DemoTags(std::ostream& Out);
void DemoHtml(std::ostream& Out);
void DemoUrl(std::ostream& Out);
void DemoContainers(std::ostream& Out);
void DemoChecksums(std::ostream& Out);
void DemoCombinatorics(std::ostream& Out);
void DemoTable(std::ostream& Out);
void DemoCpu(std::ostream& Out);
void DemoFiles(std::ostream& Out);

// cmd_detect.cpp
extern const char* const kDetectHelp;
int RunDetect(TArgs& A, std::ostream& Out);

// cmd_dirs.cpp
extern const char* const kDirsHelp;
int RunDirs(TArgs& A, std::ostream& Out);

// cmd_draw.cpp
extern const char* const kMarksHelp;
extern const char* const kFrameHelp;
int RunMarks(TArgs& A, std::ostream& Out);
int RunFrame(TArgs& A, std::ostream& Out);

// cmd_drives.cpp
extern const char* const kDrivesHelp;
int RunDrives(TArgs& A, std::ostream& Out);

// cmd_env.cpp
extern const char* const kEnvHelp;
int RunEnv(TArgs& A, std::ostream& Out);

// cmd_filetype.cpp
extern const char* const kFileTypeHelp;
int RunFileType(TArgs& A, std::ostream& Out);

// cmd_findtext.cpp
extern const char* const kFindTextHelp;
int RunFindText(TArgs& A, std::ostream& Out);

// cmd_format.cpp
extern const char* const kFormatHelp;
extern const char* const kTimeHelp;
int RunFormat(TArgs& A, std::ostream& Out);
int RunTime(TArgs& A, std::ostream& Out);

// cmd_grep.cpp
extern const char* const kGrepHelp;
int RunGrep(TArgs& A, std::ostream& Out);

// cmd_html.cpp
extern const char* const kHtmlHelp;
extern const char* const kUrlHelp;
int RunHtml(TArgs& A, std::ostream& Out);
int RunUrl(TArgs& A, std::ostream& Out);

// cmd_label.cpp
extern const char* const kLabelHelp;
int RunLabel(TArgs& A, std::ostream& Out);

// cmd_lines.cpp
extern const char* const kLinesHelp;
int RunLines(TArgs& A, std::ostream& Out);

// cmd_ls.cpp
extern const char* const kLsHelp;
extern const char* const kCountHelp;
int RunLs(TArgs& A, std::ostream& Out);
int RunCount(TArgs& A, std::ostream& Out);

// cmd_palette.cpp
extern const char* const kPaletteHelp;
int RunPalette(TArgs& A, std::ostream& Out);

// cmd_password.cpp
extern const char* const kPasswordHelp;
int RunPassword(TArgs& A, std::ostream& Out);

// cmd_path.cpp
extern const char* const kPathHelp;
int RunPath(TArgs& A, std::ostream& Out);

// cmd_rmtree.cpp
extern const char* const kRmTreeHelp;
int RunRmTree(TArgs& A, std::ostream& Out);

// cmd_savedialog.cpp
extern const char* const kSaveDialogHelp;
int RunSaveDialog(TArgs& A, std::ostream& Out);

// cmd_scan.cpp
extern const char* const kScanHelp;
int RunScan(TArgs& A, std::ostream& Out);

// cmd_table.cpp
extern const char* const kTableHelp;
int RunTable(TArgs& A, std::ostream& Out);

// cmd_tags.cpp
extern const char* const kTagsHelp;
int RunTags(TArgs& A, std::ostream& Out);

// cmd_trash.cpp
extern const char* const kTrashHelp;
int RunTrash(TArgs& A, std::ostream& Out);

// cmd_version.cpp
extern const char* const kVersionHelp;
extern const char* const kModulesHelp;
int RunVersion(TArgs& A, std::ostream& Out);
int RunModules(TArgs& A, std::ostream& Out);

// cmd_wc.cpp
extern const char* const kWcHelp;
int RunWc(TArgs& A, std::ostream& Out);

// cmd_writable.cpp
extern const char* const kWritableHelp;
int RunWritable(TArgs& A, std::ostream& Out);

}  // namespace qbl::tool

#endif  // QBL_TOOLS_QBL_COMMANDS_H
