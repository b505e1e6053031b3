// Runs one transfer job in the foreground, shows what it reports, and turns
// Ctrl-C into what the window's buttons do: a job that only reads the
// cartridge stops at once (no file is written); a job that writes to it is
// first asked to cancel, as the Cancel button does (it stops before its next
// erase), and only a second Ctrl-C stops it part way, as quitting the window
// does.
#pragma once

#include "engine/transfer_command.h"

class Output;

struct JobOutcome {
  bool succeeded = false;
  bool interrupted = false;  // Ctrl-C was pressed while it ran
};

JobOutcome run_job(Output& out, const JobRequest& request, int operation);
