// SPDX-License-Identifier: MIT
// The numbers the page shows around the model, written by the core in the language shown (the
// time "1:05,3", the speed "0,25×", a percentage "110 %"), so that the page and the window agree.
"use strict";

let formatCore = null;

/// The core, once it exists; until then nothing is formatted.
function useFormatCore(core) { formatCore = core; }

/// Simulated milliseconds as m:ss,s, the tenths cut: the time shown has been reached.
function formatSimulatedTime(ms) { return formatCore.UTF8ToString(formatCore._zvTimeText(ms)); }
/// 25 -> "0,25×", 100 -> "1×".
function formatSpeed(percent) { return formatCore.UTF8ToString(formatCore._zvSpeedText(percent)); }
/// Minutes and whole seconds of a replay, "1:05".
function clockText(ms) { return formatCore.UTF8ToString(formatCore._zvClockText(ms)); }
/// Bytes in MiB, at most one decimal, "50,5".
function mebibytesText(bytes) { return formatCore.UTF8ToString(formatCore._zvMebibytesText(bytes)); }
/// A whole percentage, "110 %".
function percentText(percent) { return formatCore.UTF8ToString(formatCore._zvPercentText(percent)); }
