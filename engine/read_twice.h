// Read twice and compare: where two reads of the same cartridge part ways. Two
// reads that disagree are the usual sign of dirty contacts, and the first
// differing offset tells the user which part of the cartridge was affected.
#pragma once

#include <cstdint>
#include <vector>

struct TransferJob;

struct ReadDifference {
  const char* text = nullptr;  // English source text naming the region, nullptr when the reads agree
  uint32_t offset = 0;         // of the first differing byte, from the start of that region
};

// Compares the job's buffer (the second read) with `first`, region by region:
// PRG and CHR for a dump, the save memory for a save read.
ReadDifference first_difference(const TransferJob& job, const std::vector<uint8_t>& first);
