// SPDX-License-Identifier: MIT
// A link to a moment of a drive, with no server involved: the drive's script, compressed, and the
// moment in simulated milliseconds, in the page's address after the "#":
//     #fahrt=v1.<base64url of the raw-deflated UTF-8 script>&t=<ms>
// A link someone sends is untrusted input. Its form is checked here, its size is limited before and
// while it is unpacked (a small link may unpack to gigabytes), and the script's own lines are then
// checked by the core as a recording file is.
"use strict";

const driveLinkFormat = {
  prefix: "fahrt=",
  version: "v1",
  /// At most this many characters of compressed drive in the link (a ten-minute drive with a key
  /// every 100 ms takes some 30 000).
  maxLinkChars: 512 * 1024,
  /// At most this many bytes of script once unpacked (that drive is some 80 000).
  maxScriptBytes: 2 * 1024 * 1024,
  /// The compressed bytes go to the unpacker this many at a time, so that what it produces between
  /// two reads stays small whatever they unpack to.
  feedBytes: 1024,
};

// The words of the language shown come from words.js; in Node, where the tests load this file
// alone, the German itself.
if (typeof tr !== "function") var tr = (german) => german;  // eslint-disable-line no-var
const linkFill = (pattern, part) => pattern.replace("%1", part);

/// What is wrong with a link, in the language shown: read when it is said, so that a change of
/// language takes effect at once.
const driveLinkMessages = {
  get notADrive() { return tr("Der Link enthält keine Fahrt: nach dem „#“ muss „fahrt=“ stehen."); },
  version: (v) => linkFill(tr("Der Link stammt aus einer anderen Fassung der Demo („%1“); diese Seite liest Links der Fassung „v1“."), v),
  get form() { return tr("Der Link ist beschädigt: er hat nicht die Form „#fahrt=v1.…&t=…“."); },
  get tooLong() { return tr("Der Link ist zu lang: die Fahrt darin darf höchstens 512 KB lang sein."); },
  get characters() { return tr("Der Link ist beschädigt: er enthält Zeichen, die in einer Fahrt nicht vorkommen."); },
  moment: (t) => linkFill(tr("Der Link ist beschädigt: der Zeitpunkt „%1“ ist keine ganze Zahl von Millisekunden ab 0."), t),
  get unpack() { return tr("Der Link ist beschädigt: die Fahrt darin lässt sich nicht entpacken."); },
  get tooLarge() { return tr("Der Link ist zu lang: die Fahrt darin ist entpackt größer als 2 MB."); },
  get notText() { return tr("Der Link ist beschädigt: die Fahrt darin ist kein Text."); },
  get noSupport() { return tr("Dieser Browser kann Links zu einer Fahrt nicht lesen; ein aktueller Browser kann es."); },
  get driveTooLong() { return tr("Die Fahrt ist zu lang für einen Link (höchstens 512 KB gepackt); speichern Sie sie als Aufzeichnung."); },
};

/// The fragment (with its "#") of a link to `momentMs` of the drive `script`. Rejects with a
/// message in the language shown where the drive does not fit a link.
async function encodeDriveLink(script, momentMs) {
  if (!Number.isSafeInteger(momentMs) || momentMs < 0) throw new RangeError(driveLinkMessages.moment(String(momentMs)));
  const packed = await drainStream(new Blob([new TextEncoder().encode(script)]).stream()
    .pipeThrough(new CompressionStream("deflate-raw")));
  const text = base64UrlOf(packed);
  if (text.length > driveLinkFormat.maxLinkChars) throw new RangeError(driveLinkMessages.driveTooLong);
  return `#${driveLinkFormat.prefix}${driveLinkFormat.version}.${text}&t=${momentMs}`;
}

/// {script, momentMs} from a fragment (with or without its "#"), or {error} with a message in the
/// language shown of what is wrong with it.
async function decodeDriveLink(fragment) {
  const f = String(fragment).replace(/^#/, "");
  const fail = (error) => ({ error });
  if (!f.startsWith(driveLinkFormat.prefix)) return fail(driveLinkMessages.notADrive);
  // The length first: nothing below reads more of an overlong link than this.
  const limit = driveLinkFormat.prefix.length + driveLinkFormat.version.length + 1 + driveLinkFormat.maxLinkChars + "&t=".length + 16;
  if (f.length > limit) return fail(driveLinkMessages.tooLong);
  const version = /^fahrt=(v[^.&]*)/.exec(f);
  if (version && version[1] !== driveLinkFormat.version) return fail(driveLinkMessages.version(version[1].slice(0, 20)));
  const m = /^fahrt=v1\.([^&]*)&t=([^&]*)$/.exec(f);
  if (!m) return fail(driveLinkMessages.form);
  const [, packedText, momentText] = m;
  if (packedText.length > driveLinkFormat.maxLinkChars) return fail(driveLinkMessages.tooLong);
  if (!/^[A-Za-z0-9_-]+$/.test(packedText) || packedText.length % 4 === 1) return fail(driveLinkMessages.characters);
  if (!/^(0|[1-9][0-9]{0,14})$/.test(momentText)) return fail(driveLinkMessages.moment(momentText.slice(0, 20)));
  const unpacked = await inflateAtMost(bytesOfBase64Url(packedText), driveLinkFormat.maxScriptBytes);
  if (unpacked.error) return fail(unpacked.error);
  let script;
  try {
    script = new TextDecoder("utf-8", { fatal: true, ignoreBOM: true }).decode(unpacked.bytes);
  } catch {
    return fail(driveLinkMessages.notText);
  }
  return { script, momentMs: Number(momentText) };
}

/// The raw-deflated `packed` unpacked, or {error} where it is broken or unpacks to more than
/// `limit` bytes. The unpacker is fed and read a little at a time and given up on at the limit.
async function inflateAtMost(packed, limit) {
  let fed = 0;
  const source = new ReadableStream({
    pull(controller) {
      if (fed >= packed.length) {
        controller.close();
        return;
      }
      controller.enqueue(packed.slice(fed, fed + driveLinkFormat.feedBytes));
      fed += driveLinkFormat.feedBytes;
    },
  }, { highWaterMark: 0 });
  let unpacker;
  try {
    unpacker = new DecompressionStream("deflate-raw");
  } catch {
    return { error: driveLinkMessages.noSupport };  // no such stream, or not this format
  }
  const reader = source.pipeThrough(unpacker).getReader();
  const chunks = [];
  let total = 0;
  try {
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      total += value.byteLength;
      if (total > limit) {
        await reader.cancel().catch(() => {});
        return { error: driveLinkMessages.tooLarge };
      }
      chunks.push(value);
    }
  } catch {
    return { error: driveLinkMessages.unpack };
  }
  return { bytes: joinBytes(chunks, total) };
}

async function drainStream(stream) {
  const chunks = [];
  let total = 0;
  for (const reader = stream.getReader(); ;) {
    const { done, value } = await reader.read();
    if (done) break;
    chunks.push(value);
    total += value.byteLength;
  }
  return joinBytes(chunks, total);
}

function joinBytes(chunks, total) {
  const all = new Uint8Array(total);
  let at = 0;
  for (const c of chunks) {
    all.set(c, at);
    at += c.byteLength;
  }
  return all;
}

function base64UrlOf(bytes) {
  let binary = "";
  for (let i = 0; i < bytes.length; i += 0x8000) binary += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
  return btoa(binary).replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "");
}

/// Bytes of text already checked to be base64url without padding.
function bytesOfBase64Url(text) {
  const binary = atob(text.replace(/-/g, "+").replace(/_/g, "/") + "===".slice((text.length + 3) % 4));
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

if (typeof module === "object" && module.exports) {
  module.exports = { encodeDriveLink, decodeDriveLink, driveLinkFormat, driveLinkMessages };
}
