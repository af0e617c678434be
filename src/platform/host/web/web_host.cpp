// SPDX-License-Identifier: MIT
// The web host: draws the emulated display into the page's canvas, takes the page's keys, and
// sleeps in the browser's event loop whenever the game waits.
#include "platform/host/web/web_host.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/web/web_keys.h"
#include "platform/pc/cp437.h"
#include "platform/shared/blinking_frame.h"
#include "platform/shared/frame_layout.h"
#include "platform/shared/screen_transcript.h"

// The page's side (web_host.js).
extern "C" {
// Draws the region (x, y, width, height) of a frame of frameWidth x frameHeight pixels, given
// as RGBA bytes row by row, into the canvas, resizing the canvas when the frame's size changed.
void bztrd_show(const std::uint8_t* rgba, int frameWidth, int frameHeight, int x, int y, int width,
                int height);
// Shows the cursor over the screen: the rectangle (x, y, width, height) of the frame's pixels in
// colour rgb (0x00RRGGBB), blinking in cycles of cycleMs, lit for the first half of each, and
// sinceMs into its blinking now; hidden while width is 0.
void bztrd_cursor(int x, int y, int width, int height, std::uint32_t rgb, double sinceMs,
                  double cycleMs);
// Sets the size the screen is shown at on the page, in device pixels: the frame drawn at
// scaleX x scaleY device pixels per emulated pixel and, when smooth, scaled smoothly down to
// width x height.
void bztrd_place(int width, int height, int scaleX, int scaleY, bool smooth);
// The room the page has for the canvas, in device pixels, and the device pixels of one CSS pixel
// when that is a whole number (else 1); false (and nothing written) when the page has not been
// resized since the last call.
bool bztrd_area(int* width, int* height, int* cssPixel);
// Takes the oldest keydown event the page has queued: its code and key (as UTF-8) and its
// modifiers (WebModifier bits). Returns -1 when none is waiting.
int bztrd_take_key(char* code, int codeSize, char* key, int keySize);
// Sleeps in the browser's event loop for up to ms milliseconds (0: only lets the browser run
// what is waiting). With untilKey, a keydown event or a change of the page's size ends the
// sleep early.
void bztrd_wait(int ms, bool untilKey);
// What the game asks for: the InputKind's value.
void bztrd_expect(int kind);
// The answers the game takes now: count keys and labels, each as UTF-8.
void bztrd_offer(const char* const* keys, const char* const* labels, int count);
void bztrd_beep();
// Keeps the save file: when the game has written it since the last call, its bytes go to the
// browser's storage.
void bztrd_keep_save();
// The text of the screen: the lines a reader hears that are new since the last call (joined
// with line feeds, empty for none) and, when they changed, the lines the screen shows (null
// when they did not).
void bztrd_text(const char* said, const char* shown);
// The game has named its screen (see Host::nameScreen).
void bztrd_screen(const char* label, const char* summary);
// The run has ended; report is what the terminal would have been told after it (empty for none).
void bztrd_run_ended(const char* report);
void bztrd_continued();
// The save of the page's link: what it holds, or why it cannot be continued.
void bztrd_link_holds(int health, int experience, int row, int column);
void bztrd_link_refused(const char* refusal);
}

namespace {

// The longest the game may run without giving the browser a turn: one frame at 60 Hz, so a
// game that polls without pause (the flashing screen) still lets the page draw and type.
constexpr auto kLongestBusy = std::chrono::milliseconds(16);

class WebHost final : public Host {
 public:
  void present(const Display& display) override;
  void pollInput(Keyboard& keyboard, int timeoutMs) override;
  void pause(Keyboard& keyboard, int ms) override;
  void beep() override { bztrd_beep(); }
  void expect(InputKind kind) override { bztrd_expect(static_cast<int>(kind)); }
  void offer(const Offers& offers) override;
  void nameScreen(std::string_view label, std::string_view summary) override {
    bztrd_screen(std::string(label).c_str(), std::string(summary).c_str());
  }
  TimeOfDay localTime() override { return systemLocalTime(); }

 private:
  void waitForEvents(Keyboard& keyboard, int ms, bool untilKey);
  void takeKeys(Keyboard& keyboard);
  void show(Region region);
  void showCursor();
  void place();
  void tellText(const Display& display);

  BlinkingFrame picture_{[this] { return now(); }, CursorDrawing::ByHost};
  CursorMark cursorShown_;
  std::vector<std::uint8_t> rgba_;
  FrameSize placedFor_{};
  int areaWidth_ = 0;
  int areaHeight_ = 0;
  int cssPixel_ = 1;
  std::chrono::steady_clock::time_point lastYield_ = now();
  ScreenTranscript transcript_;
  std::string shown_;
};

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
  return text;
}

void WebHost::present(const Display& display) {
  picture_.present(display);
  show({0, 0, picture_.frame().width, picture_.frame().height});
  showCursor();
  tellText(display);
}

// The page draws the cursor over the canvas and blinks it, so a blink of the cursor alone draws
// no frame and wakes nothing.
void WebHost::showCursor() {
  const CursorMark mark = picture_.cursor();
  if (mark == cursorShown_) return;
  cursorShown_ = mark;
  const Region& u = mark.underline;
  bztrd_cursor(u.x, u.y, u.width, u.height, mark.rgb,
               static_cast<double>(picture_.sincePowerOn().count()), kCursorCycleMs);
}

// The page keeps the text screen as text, from the display's cells.
void WebHost::tellText(const Display& display) {
  const std::string said = joined(transcript_.newLines(display));
  std::string shown = joined(shownLines(display));
  const bool changed = shown != shown_;
  if (said.empty() && !changed) return;
  if (changed) shown_ = std::move(shown);
  bztrd_text(said.c_str(), changed ? shown_.c_str() : nullptr);
}

void WebHost::show(Region region) {
  if (region.empty()) return;
  const Frame& frame = picture_.frame();
  rgba_.resize(static_cast<std::size_t>(region.width) * static_cast<std::size_t>(region.height) *
               4);
  std::uint8_t* out = rgba_.data();
  for (int y = region.y; y < region.y + region.height; ++y) {
    for (int x = region.x; x < region.x + region.width; ++x) {
      const std::uint32_t rgb = frame.at(x, y);
      *out++ = static_cast<std::uint8_t>(rgb >> 16);
      *out++ = static_cast<std::uint8_t>(rgb >> 8);
      *out++ = static_cast<std::uint8_t>(rgb);
      *out++ = 255;
    }
  }
  bztrd_show(rgba_.data(), frame.width, frame.height, region.x, region.y, region.width,
             region.height);
  place();
}

// The screen fills the page's room for it at the shape of a 4:3 monitor, sharply, as the window
// does: by whole multiples when they fill most of it, else filled from the next whole multiple.
// A smoothed screen is a canvas of its own size in device pixels, which the page can only show
// one to one at a whole number of CSS pixels: its size is taken down to that.
void WebHost::place() {
  const bool resized = bztrd_area(&areaWidth_, &areaHeight_, &cssPixel_);
  const FrameSize size{picture_.frame().width, picture_.frame().height};
  if (!picture_.presented() || (!resized && size == placedFor_)) return;
  placedFor_ = size;
  Placement p = placeFrame(size, areaWidth_, areaHeight_, Scaling::Fill);
  if (p.smooth && cssPixel_ > 1) {
    p.width -= p.width % cssPixel_;
    p.height -= p.height % cssPixel_;
    p.scaleX = sharpMultiple(size.width, p.width);
    p.scaleY = sharpMultiple(size.height, p.height);
  }
  bztrd_place(p.width, p.height, p.scaleX, p.scaleY, p.smooth);
}

void WebHost::offer(const Offers& offers) {
  std::vector<std::string> texts;  // each key, then its label, in UTF-8
  for (const Offer& o : offers) {
    texts.push_back(o.key);
    texts.emplace_back();
    for (char c : o.label) appendUtf8(texts.back(), cp437ToUnicode(static_cast<std::uint8_t>(c)));
  }
  std::vector<const char*> keys;
  std::vector<const char*> labels;
  for (std::size_t i = 0; i < texts.size(); i += 2) {
    keys.push_back(texts[i].c_str());
    labels.push_back(texts[i + 1].c_str());
  }
  bztrd_offer(keys.data(), labels.data(), static_cast<int>(keys.size()));
}

void WebHost::takeKeys(Keyboard& keyboard) {
  char code[32];
  char key[32];
  for (int modifiers; (modifiers = bztrd_take_key(code, sizeof code, key, sizeof key)) >= 0;)
    if (auto pcKey = keyForKeyDown(code, key, modifiers)) keyboard.push(std::move(*pcKey));
}

void WebHost::pollInput(Keyboard& keyboard, int timeoutMs) {
  waitForEvents(keyboard, timeoutMs, true);
}

void WebHost::pause(Keyboard& keyboard, int ms) { waitForEvents(keyboard, ms, false); }

void WebHost::waitForEvents(Keyboard& keyboard, int ms, bool untilKey) {
  const std::size_t keysBefore = keyboard.size();
  const auto deadline = now() + std::chrono::milliseconds(ms);
  takeKeys(keyboard);
  bztrd_keep_save();
  if (untilKey && keyboard.size() != keysBefore) return;
  if (ms <= 0) {
    // A poll that may not wait still gives the browser its turn once a frame.
    if (now() - lastYield_ >= kLongestBusy) {
      bztrd_wait(0, false);
      lastYield_ = now();
      takeKeys(keyboard);
    }
    return;
  }
  sleepBlinking(
      picture_, deadline,
      [&](std::chrono::milliseconds wait) {
        bztrd_wait(static_cast<int>(wait.count()), untilKey);
        lastYield_ = now();
        takeKeys(keyboard);
        if (picture_.presented()) place();
        return untilKey && keyboard.size() != keysBefore;
      },
      [this](Region redrawn) { show(redrawn); });
}

}  // namespace

std::unique_ptr<Host> openWebHost(const HostOptions&) { return std::make_unique<WebHost>(); }

void announceRunEnd(const std::string& report) { bztrd_run_ended(report.c_str()); }

void announceContinued() { bztrd_continued(); }

void announceLinkedSave(int health, int experience, int row, int column) {
  bztrd_link_holds(health, experience, row, column);
}

void announceLinkRefused(const std::string& refusal) { bztrd_link_refused(refusal.c_str()); }
