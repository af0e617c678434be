// SPDX-License-Identifier: MIT
// The map file: its 23 fields read by the rules of a text file read field by field.
#include "explore/map_file.h"

#include "platform/files/files.h"
#include "platform/pc/machine.h"
#include "platform/pc/pc_error.h"
#include "record/run.h"

namespace {

constexpr const char* kMapFileName = "test.bzm";
constexpr int kEndOfData = -1;

// The bytes of the map file as the field reader sees them: NUL bytes dropped everywhere, and
// the byte 1Ah ending the data as the physical end of the file does.
class FieldSource {
 public:
  explicit FieldSource(InputFile& file) : file_(file) {}

  int peek() {
    if (!peeked_) {
      next_ = fetch();
      peeked_ = true;
    }
    return next_;
  }
  int take() {
    const int c = peek();
    if (c != kEndOfData) peeked_ = false;
    return c;
  }
  // Consumes the byte when it is the one given.
  bool takeIf(int c) {
    if (peek() != c) return false;
    take();
    return true;
  }

 private:
  int fetch() {
    for (;;) {
      const int c = file_.next();
      if (c == 0x00) continue;
      return c == 0x1A ? kEndOfData : c;
    }
  }
  InputFile& file_;
  int next_ = kEndOfData;
  bool peeked_ = false;
};

void skipBlanks(FieldSource& in) {
  while (in.takeIf(' ')) {
  }
}

// After a closing quote: blanks, then a comma, or a carriage return with the line feed after
// it. Anything else stays and begins the next field.
std::string readQuotedField(FieldSource& in) {
  std::string text;
  for (int c = in.take(); c != '"' && c != kEndOfData; c = in.take()) text += static_cast<char>(c);
  skipBlanks(in);
  if (!in.takeIf(',') && in.takeIf('\r')) in.takeIf('\n');
  return text;
}

// Up to the first comma or carriage return. Line feeds inside are dropped, and so is a carriage
// return right after a dropped line feed, so a field never ends on a line feed alone.
std::string readPlainField(FieldSource& in) {
  std::string text;
  bool afterLineFeed = false;
  for (int c = in.take(); c != kEndOfData; c = in.take()) {
    if (c == '\n') {
      afterLineFeed = true;
      continue;
    }
    if (c == '\r' && afterLineFeed) {
      afterLineFeed = false;
      continue;
    }
    afterLineFeed = false;
    if (c == ',') break;
    if (c == '\r') {
      in.takeIf('\n');
      break;
    }
    text += static_cast<char>(c);
  }
  // Leading blanks and tabs go, trailing blanks only: this is why a row loses its indentation.
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  text.erase(0, first);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string readField(FieldSource& in) {
  skipBlanks(in);
  if (in.peek() == kEndOfData) raisePcError("Input past end of file");
  if (in.takeIf('"')) return readQuotedField(in);
  return readPlainField(in);
}

}  // namespace

void loadMap() {
  InputFile file(pc().folders, kMapFileName);
  FieldSource in(file);
  for (std::string& row : mapRows().rows) row = readField(in);
}

bool isWall(int row, int col) {
  const std::string& text = mapRows().row(row);
  if (col < 1 || col > static_cast<int>(text.size())) return false;
  const char c = text[static_cast<std::size_t>(col - 1)];
  return c == '|' || c == '-' || c == '+';
}
