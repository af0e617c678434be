// SPDX-License-Identifier: MIT
// readLine: the line editor with its keys, the 255-character limit and field reading.
#include <algorithm>
#include <cctype>

#include "console/console.h"
#include "console/fatal_stop.h"
#include "console/field.h"
#include "console/output.h"
#include "platform/pc/machine.h"

namespace {

constexpr std::size_t kMaxLength = 255;

bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// One line being edited in place on the screen, starting at the cursor.
class LineEditor {
 public:
  LineEditor() : d_(pc().display) {
    if (d_.wrapPending()) lineEnd();
    startRow_ = d_.cursorRow();
    startCol_ = d_.cursorCol();
  }

  // Edits until Enter and returns the text; a break ends the run.
  std::string edit() {
    d_.showCursor(true);
    show();
    for (;;) {
      const Key key = pc().waitKey(InputKind::Line);
      if (key.isBreak) {
        pos_ = text_.size();
        show();
        placeCursor(pos_);
        d_.showCursor(false);
        breakStop();
      }
      if (key.text == "\r") break;
      handle(key.text);
      show();
    }
    placeCursor(text_.size());
    d_.showCursor(false);
    return text_;
  }

 private:
  void handle(const std::string& k) {
    if (k.size() == 2 && k[0] == '\0') return handleExtended(k);
    const auto c = static_cast<unsigned char>(k[0]);
    switch (c) {
      case 8:
        if (pos_ > 0)
          text_.erase(--pos_, 1);
        else if (!text_.empty())
          text_.erase(0, 1);
        return;
      case 9: {
        // Blanks up to the next multiple of 8 characters from the start of the text.
        const std::size_t n = 8 - pos_ % 8;
        for (std::size_t i = 0; i < n && type(' '); ++i) {
        }
        return;
      }
      case 27:
        text_.clear();
        pos_ = 0;
        return;
      default:
        if (c >= 32) {
          type(static_cast<char>(c));
        } else {
          pc().beep();
        }
    }
  }

  void handleExtended(const std::string& k) {
    if (k == keys::kInsert) {
      insert_ = !insert_;
    } else if (k == keys::kDelete) {
      if (pos_ < text_.size()) text_.erase(pos_, 1);
    } else if (k == keys::kLeft) {
      if (pos_ > 0) --pos_;
    } else if (k == keys::kRight) {
      if (pos_ < text_.size())
        ++pos_;
      else
        type(' ');
    } else if (k == keys::kHome) {
      pos_ = 0;
    } else if (k == keys::kEnd) {
      pos_ = text_.size();
    } else if (k == keys::kCtrlEnd) {
      text_.erase(pos_);
    } else if (k == keys::kCtrlLeft) {
      while (pos_ > 0 && !isWordChar(text_[pos_ - 1])) --pos_;
      while (pos_ > 0 && isWordChar(text_[pos_ - 1])) --pos_;
    } else if (k == keys::kCtrlRight) {
      while (pos_ < text_.size() && isWordChar(text_[pos_])) ++pos_;
      while (pos_ < text_.size() && !isWordChar(text_[pos_])) ++pos_;
    } else {
      // Up, Down and every other key the editor has no use for.
      pc().beep();
    }
  }

  // A character at the edit position; refused with the beep when the text would grow past
  // 255 characters.
  bool type(char c) {
    const bool grows = insert_ || pos_ == text_.size();
    if (grows && text_.size() >= kMaxLength) {
      pc().beep();
      return false;
    }
    if (grows)
      text_.insert(pos_, 1, c);
    else
      text_[pos_] = c;
    ++pos_;
    return true;
  }

  // Linear position of character i from the start of the row the line starts on.
  int linear(std::size_t i) const { return startCol_ - 1 + static_cast<int>(i); }

  // Puts the display cursor at the edit position i. At the end of a text that fills its last
  // row, the cursor stays on that row with the wrap pending, as after written text.
  void placeCursor(std::size_t i) {
    const int cols = d_.cols();
    const int l = linear(i);
    if (i == text_.size() && i > 0 && l % cols == 0) {
      d_.setCursor(startRow_ + l / cols - 1, cols);
      d_.setWrapPending(true);
    } else {
      d_.setCursor(startRow_ + l / cols, l % cols + 1);
      d_.setWrapPending(false);
    }
  }

  // Shows the text, blanks what a longer text left behind, and scrolls the scroll window
  // while the line would reach below it.
  void show() {
    const int cols = d_.cols();
    const int bottom = d_.rows() - 1;
    const std::size_t extent = std::max(text_.size(), shown_);
    auto lastRow = [&] {
      const int lastChar = extent > 0 ? linear(extent - 1) : 0;
      const bool pending = pos_ == text_.size() && pos_ > 0 && linear(pos_) % cols == 0;
      const int cursor = linear(pos_) - (pending ? 1 : 0);
      return startRow_ + std::max(lastChar, cursor) / cols;
    };
    if (startRow_ > bottom && lastRow() > startRow_) {
      d_.scrollUp(1, bottom);
      startRow_ = bottom;
    }
    while (lastRow() > bottom && startRow_ > 1) {
      d_.scrollUp(1, bottom);
      --startRow_;
    }
    const auto colour = static_cast<std::uint8_t>(d_.textColour());
    for (std::size_t i = 0; i < extent; ++i) {
      const int l = linear(i);
      const int row = startRow_ + l / cols;
      if (row > d_.rows()) break;
      d_.putChar(row, l % cols + 1, i < text_.size() ? static_cast<std::uint8_t>(text_[i]) : ' ',
                 colour);
    }
    shown_ = text_.size();
    placeCursor(pos_);
  }

  Display& d_;
  std::string text_;
  std::size_t pos_ = 0;
  std::size_t shown_ = 0;
  bool insert_ = false;
  int startRow_;
  int startCol_;
};

}  // namespace

std::string readLine(std::string_view prompt, bool askMark) {
  for (;;) {
    writePiece(prompt);
    if (askMark) writePiece("? ");
    const std::string line = LineEditor().edit();
    lineEnd();
    if (auto field = readField(line)) {
      pc().offer({});  // what was offered was for this line; a refused one is asked again
      return *field;
    }
    lineEnd();
    writeText("Redo from start");
    lineEnd();
  }
}
