// SPDX-License-Identifier: MIT
// The actions of the core's table that the time bar carries out, by the bar's command names. Like
// the zoom keys they never reach the model and are never recorded as keys.
"use strict";

const timeBarCommandOfAction = {
  stepForward: "stepForward",
  stepBack: "stepBack",
  slower: "slower",
  faster: "faster",
  toStart: "toStart",
  toEnd: "toEnd",
  toggleBar: "toggleBar",
  toggleHelp: "help",
  playPause: "playPause",
  undo: "undo",
};

/// The bar's command for an action of pageActionOf, or null.
function timeCommandOf(action) {
  return Object.prototype.hasOwnProperty.call(timeBarCommandOfAction, action) ? timeBarCommandOfAction[action] : null;
}

if (typeof module === "object" && module.exports) module.exports = { timeCommandOf };
