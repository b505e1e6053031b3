// A JSON value for the command line's --json output: objects keep their
// members in the order they were set, so the output reads like the report.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class Json {
 public:
  Json() = default;  // null
  Json(bool value);
  Json(int value);
  Json(long long value);
  Json(uint32_t value);
  Json(const char* text);
  Json(std::string text);

  static Json object();
  static Json array();

  // Objects: sets (or replaces) a member. Arrays: appends.
  Json& set(const std::string& key, Json value);
  Json& push(Json value);

  std::string dump() const;

 private:
  enum class Kind { Null, Bool, Number, String, Array, Object };
  void write(std::string& out) const;

  Kind kind_ = Kind::Null;
  bool flag_ = false;
  long long number_ = 0;
  std::string text_;
  std::vector<Json> items_;
  std::vector<std::pair<std::string, Json>> members_;
};

// `text` as a JSON string literal, quotes included.
std::string json_quote(const std::string& text);
