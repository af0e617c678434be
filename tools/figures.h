// SPDX-License-Identifier: MIT
// The game's characters as silhouettes: the hero Brax, a Phorpolian, and the sector's master
// controller. Each is drawn 100 units tall with its feet at (0, 100) and placed on the picture.
#pragma once

#include "canvas.h"

enum class BraxPose { Aiming, Victory };

// Brax with his cape, standing with his feet at (x, y), `height` pixels tall, facing right.
Shape brax(float x, float y, float height, BraxPose pose);

// A Phorpolian: a hunched insect warrior with four arms and feelers, facing left. The eyes are
// a shape of their own, to be painted in a glowing colour.
Shape phorpolian(float x, float y, float height);
Shape phorpolianEyes(float x, float y, float height);

// The master controller: a great machine sphere of radius r centred at (x, y), and its one eye.
Shape controllerBody(float x, float y, float r);
Shape controllerEye(float x, float y, float r);
