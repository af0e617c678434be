// SPDX-License-Identifier: MIT
// The terminal host: the emulated PC shown in the terminal the game was started from.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/pc/host.h"

// How the terminal shows the screens that hold a picture: as one image in the kitty graphics
// protocol or in sixels, or in half blocks as every other screen. Screens of text are
// characters in every form.
enum class PictureForm { automatic, kitty, sixel, blocks };

// The form named auto, kitty, sixel or blocks; empty for any other name.
std::optional<PictureForm> pictureFormNamed(std::string_view name);

// Takes over the terminal on standard input and output (raw mode, the alternate screen, and
// handlers that restore it on every way out). Returns null with a one-line reason in error,
// having written nothing, when standard input or output is not a terminal or when the terminal
// that TERM names cannot move the cursor (TERM=dumb). Destroying the host restores the terminal.
// With PictureForm::automatic the terminal is asked once, at start, whether it has the kitty
// protocol or sixels and how large its cells are (a terminal that does not answer costs about
// 100 ms); what is typed meanwhile is kept for the game. Blocks ask nothing.
std::unique_ptr<Host> openTerminalHost(std::string& error,
                                       PictureForm pictures = PictureForm::automatic);

// The same on other file descriptors (a pseudo-terminal in tests and measurements). Colours
// follow the COLORTERM and TERM of the environment. Only one terminal host may be open at a time.
std::unique_ptr<Host> openTerminalHostOn(int inFd, int outFd, std::string& error,
                                         PictureForm pictures = PictureForm::automatic);
