// The command line as the user typed it: one command, its file, and options
// anywhere around them ("--prg 128" or "--prg=128").
#pragma once

#include <optional>
#include <string>
#include <vector>

enum class Command { None, Info, Dump, ReadRam, WriteRam, Flash, Verify, View, Boards };

struct Arguments {
  Command command = Command::None;
  std::string commandName;  // as typed, for messages and the JSON report
  std::string file;         // the command's file, when it takes one

  // Cartridge settings; unset ones come from Info (or, for FLASH, the image).
  std::optional<int> mapper;
  std::optional<int> prgSize;  // bytes
  std::optional<int> chrSize;  // bytes
  std::optional<int> mirType;  // mirroring code
  std::optional<int> ramSize;  // bytes

  // view: where the tile sheet goes, and in which palette (by name).
  std::optional<std::string> png;
  std::optional<std::string> palette;

  bool readTwice = false;
  bool oldAdapter = false;
  bool yes = false;
  bool json = false;
  std::optional<std::string> dumper;
  bool help = false;
  bool version = false;
};

// A refusal of the command line: a fixed English text (context "CommandLine")
// and the word or value it is about.
struct ArgumentError {
  const char* text = nullptr;
  std::string subject;
};

// Parses argv[1..]. On an error returns false and fills `error`.
bool parse_arguments(const std::vector<std::string>& words, Arguments* arguments, ArgumentError* error);
