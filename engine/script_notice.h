// Info's word on the mapper script of the cartridge it identified: without a
// script none of the transfer commands can run, and the user should learn it
// from Info rather than after choosing a file.
#pragma once

#include <string>
#include <vector>

#include "engine/identify.h"

// Adds a line naming the mapper (and the script it lacks) to a
// report that identified a cartridge whose mapper has no script in the data
// folders (engine/app_data.h). The line goes before the report's end.
void note_missing_script(IdentifyReport& report, const std::vector<std::string>& dataFolders);
