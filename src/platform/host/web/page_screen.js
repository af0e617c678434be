// SPDX-License-Identifier: MIT
// The page's screen (a pre-js script after page.js): the emulated PC's frame, one canvas pixel
// for each VGA pixel off the page, shown in the page's canvas at the place the host chose.
// Shown by whole multiples, the canvas holds the frame itself and the browser enlarges it
// pixel by pixel. Filled, the frame is first enlarged by whole multiples (each VGA pixel a block
// of one colour) and that picture is then smoothed down to the canvas, so that only the edges
// between VGA pixels blend and the middle of every VGA pixel keeps its exact colour.
'use strict';

(function () {
  const bztrd = Module.bztrd;
  const canvas = bztrd.element('screen');
  const frame = document.createElement('canvas');
  const frameContext = frame.getContext('2d', {alpha: false});
  // The enlarged frame, for a smoothed placement only.
  const large = document.createElement('canvas');
  let largeContext = null;
  let shown = null;
  let placement = null;
  // The largest side of the enlarged frame: a whole multiple past it would cost more memory than
  // it adds sharpness (past it the edges between VGA pixels blend a little more).
  const kLargestSide = 4096;

  // The cursor, drawn over the canvas: an element of the cursor's colour, placed over the
  // frame's pixels it covers, that blinks by itself (an animation the browser runs without the
  // page), so that a blink takes no canvas frame and wakes nothing.
  const mark = document.createElement('div');
  mark.id = 'cursor';
  mark.style.cssText = 'position: absolute; pointer-events: none; visibility: hidden;';
  canvas.parentElement.appendChild(mark);
  const blink = document.createElement('style');
  blink.textContent = '@keyframes bztrd-cursor { 0% { opacity: 1; } 50% { opacity: 0; } }';
  document.head.appendChild(blink);
  let cursor = {width: 0};

  function placeCursor() {
    if (!placement || !cursor.width) return;
    const box = canvas.getBoundingClientRect(), stage = canvas.parentElement.getBoundingClientRect();
    const kx = box.width / frame.width, ky = box.height / frame.height;
    mark.style.left = `${box.left - stage.left + cursor.x * kx}px`;
    mark.style.top = `${box.top - stage.top + cursor.y * ky}px`;
    mark.style.width = `${cursor.width * kx}px`;
    mark.style.height = `${cursor.height * ky}px`;
  }
  const showCursor = () => { mark.style.visibility = placement && cursor.width ? 'visible' : 'hidden'; };

  // The cursor's rectangle of the frame, its colour, and its blink: cycles of cycleMs, lit for
  // the first half of each, sinceMs into them now.
  bztrd.cursor = (x, y, width, height, rgb, sinceMs, cycleMs) => {
    cursor = {x, y, width, height};
    if (width) {
      placeCursor();
      mark.style.background = `#${rgb.toString(16).padStart(6, '0')}`;
      mark.style.animation = `bztrd-cursor ${cycleMs}ms step-end ${-(sinceMs % cycleMs)}ms infinite`;
    }
    showCursor();
  };

  const contextOf = (c) => c.getContext('2d', {alpha: false, desynchronized: true});

  // Draws the region (x, y, width, height) of the frame into the canvas on the page.
  function showRegion(x, y, width, height) {
    if (!placement) return;
    if (!placement.smooth) {
      shown.drawImage(frame, x, y, width, height, x, y, width, height);
      return;
    }
    const sx = placement.largeScaleX, sy = placement.largeScaleY;
    largeContext.drawImage(frame, x, y, width, height, x * sx, y * sy, width * sx, height * sy);
    // What the region covers on the canvas, a VGA pixel wider on each side for the blend.
    const kx = canvas.width / frame.width, ky = canvas.height / frame.height;
    const left = Math.max(0, Math.floor((x - 1) * kx)), top = Math.max(0, Math.floor((y - 1) * ky));
    const right = Math.min(canvas.width, Math.ceil((x + width + 1) * kx));
    const bottom = Math.min(canvas.height, Math.ceil((y + height + 1) * ky));
    shown.save();
    shown.beginPath();
    shown.rect(left, top, right - left, bottom - top);
    shown.clip();
    shown.drawImage(large, 0, 0, large.width, large.height, 0, 0, canvas.width, canvas.height);
    shown.restore();
  }

  // A frame's region of RGBA pixels from the game; the frame's size changes with the mode.
  bztrd.draw = (pixels, frameWidth, frameHeight, x, y, width, height) => {
    if (frame.width !== frameWidth || frame.height !== frameHeight) {
      frame.width = frameWidth;
      frame.height = frameHeight;
      placement = null;
      showCursor();
    }
    frameContext.putImageData(new ImageData(pixels, width, height), x, y);
    showRegion(x, y, width, height);
    if (bztrd.framesShown++ === 0) bztrd.firstFrame();
  };

  // The frame's place on the page, in device pixels: its size, the whole multiples it is drawn
  // at, and whether that is then smoothed down to the size.
  bztrd.place = (width, height, scaleX, scaleY, smooth) => {
    const ratio = window.devicePixelRatio || 1;
    placement = {smooth};
    if (smooth) {
      placement.largeScaleX = Math.max(1, Math.min(scaleX, Math.floor(kLargestSide / frame.width)));
      placement.largeScaleY = Math.max(1, Math.min(scaleY, Math.floor(kLargestSide / frame.height)));
      large.width = frame.width * placement.largeScaleX;
      large.height = frame.height * placement.largeScaleY;
      largeContext = large.getContext('2d', {alpha: false});
      largeContext.imageSmoothingEnabled = false;
      canvas.width = width;
      canvas.height = height;
    } else {
      large.width = large.height = 0;
      canvas.width = frame.width;
      canvas.height = frame.height;
    }
    shown = contextOf(canvas);
    shown.imageSmoothingEnabled = smooth;
    shown.imageSmoothingQuality = 'low';
    canvas.dataset.frame = `${frame.width}x${frame.height}`;
    canvas.style.width = width / ratio + 'px';
    canvas.style.height = height / ratio + 'px';
    snapToDevicePixels(ratio);
    showRegion(0, 0, frame.width, frame.height);
    placeCursor();
    showCursor();
  };

  // Centred on the page, the canvas may start between two device pixels, and the browser would
  // then blend every pixel with its neighbour: it is moved onto the nearest device pixel.
  function snapToDevicePixels(ratio) {
    canvas.style.transform = '';
    const box = canvas.getBoundingClientRect();
    const dx = (Math.round(box.left * ratio) - box.left * ratio) / ratio;
    const dy = (Math.round(box.top * ratio) - box.top * ratio) / ratio;
    if (dx || dy) canvas.style.transform = `translate(${dx}px, ${dy}px)`;
  }

  const cursorSeen = () => mark.style.visibility === 'visible' && Number(getComputedStyle(mark).opacity) > 0.5;

  // The frame as the player sees it, the cursor included.
  bztrd.frameCanvas = () => {
    if (!cursorSeen()) return frame;
    const seen = document.createElement('canvas');
    seen.width = frame.width;
    seen.height = frame.height;
    const context = seen.getContext('2d', {alpha: false});
    context.drawImage(frame, 0, 0);
    context.fillStyle = mark.style.background;
    context.fillRect(cursor.x, cursor.y, cursor.width, cursor.height);
    return seen;
  };
})();
