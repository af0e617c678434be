// SPDX-License-Identifier: MIT
// The web host: the emulated PC in a web page's canvas, built with Emscripten.
#pragma once

#include <memory>
#include <string>

#include "platform/pc/host.h"
#include "platform/shared/host_options.h"

// The host of the page (web_host.js and the page's script give it the canvas and the keys).
// Its waits give the browser's event loop the time they last, so an idle page sleeps. It reads
// none of today's options.
std::unique_ptr<Host> openWebHost(const HostOptions& options);

// Tells the page that the run has ended: the last frame stays, the page shows the report (what
// the terminal would have been told after the end, empty for nothing) and offers to play again.
void announceRunEnd(const std::string& report);

// Tells the page that the game has taken the save it continues (the page then keeps a save the
// player loaded as the browser's save).
void announceContinued();

// Tells the page what the save of the link it was opened with holds, once the game has checked
// it as a save it continues: the page offers to continue it.
void announceLinkedSave(int health, int experience, int row, int column);

// Tells the page why the save of its link cannot be continued (the one line of --continue).
void announceLinkRefused(const std::string& refusal);
