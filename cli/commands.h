// The commands of vu3-cli. Each one fills a job description or asks the
// engine, shows what comes back, and returns the exit code.
#pragma once

#include <string>
#include <vector>

#include "cli/arguments.h"
#include "engine/identify.h"
#include "engine/identify_image.h"

class Output;
struct CommandReport;

// Exit codes (also in the manual page).
enum ExitCode : int {
  ExitSuccess = 0,      // done; for info and verify: the cartridge or image is known
  ExitFailure = 1,      // the job failed or was refused; unknown cartridge or image
  ExitNoDevice = 2,     // no dumper, or it could not be read; for verify: the file could not be read
  ExitUsage = 64,       // the command line itself is wrong
  ExitInterrupted = 130,  // Ctrl-C stopped the job
};

struct CommandContext {
  const Arguments& args;
  Output& out;
  std::vector<std::string> dataFolders;
};

int command_info(CommandContext& c);
int command_transfer(CommandContext& c);
int command_verify(CommandContext& c);
int command_boards(CommandContext& c);
int command_view(CommandContext& c);

// Says why a ROM image file could not be read (with the system's reason
// when there is one) and returns the exit code for it.
int image_problem_exit(Output& out, ImageProblem problem, const std::string& file, const std::string& reason = {});
// The line on what a ROM image's header says, also put into the JSON report.
void show_image_header(Output& out, int mapper, int prgSize, int chrSize);

// Info as the first step of another command: shows the report and puts the
// cartridge into the JSON report.
IdentifyReport show_identification(CommandContext& c);
// The exit code of an Info report: identified, unknown, or no dumper.
int identification_exit(const IdentifyReport& report);

// Logs what a transfer command refused with, as the window would.
void show_report(Output& out, const CommandReport& report);

// Lower-case hexadecimal digits without leading zeros, as the log shows CRCs.
std::string hex(uint32_t value);
// "h", "v", "4" or "auto", as the options name mirroring.
const char* mirroring_name(int mirType);
