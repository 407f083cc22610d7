// SPDX-License-Identifier: MIT
#include "live/spoken_pace.h"

#include <algorithm>
#include <utility>

#include "core/frm_main.h"
#include "core/number_text.h"
#include "live/live_session.h"
#include "live/spoken_scene.h"
#include "live/spoken_sentences.h"

namespace zelvora {

namespace {
std::int64_t figureOf(const Label& label)
{
    double value = 0;
    return parseFixed(label.caption, value) == NumberParse::ok ? std::int64_t(value) : 0;
}
}  // namespace

SpokenMoment spokenMoment(const LiveSession& live)
{
    const FrmMain& form = live.form();
    SpokenMoment m;
    m.playing = live.playing();
    m.replayEnded = live.replayed();
    m.closed = live.closed();
    m.onField = carOnField(form);
    const bool measured = form.currentCell >= 0 && form.currentCell < cellCount;
    m.cell = measured ? form.currentCell : -1;
    m.leader = measured ? form.leaderNode : -1;
    m.positionMs = live.position();
    m.centralBase = figureOf(form.lblBase[0]);
    m.distributedBase = figureOf(form.lblBase[1]);
    return m;
}

void SpokenPace::observe(const SpokenMoment& m, std::int64_t realMs)
{
    if (!last_) {
        // What shows at the start is read with the window, not announced.
        last_ = m;
        summaryFrom_ = realMs;
        toldCell_ = m.cell;
        toldLeader_ = m.leader;
        return;
    }
    const SpokenMoment before = *last_;
    last_ = m;
    if (m.closed) return;
    if (m.onField != before.onField) {
        field_ = m.onField ? enteredFieldSentence() : leftFieldSentence();
        if (!m.onField) {
            // Back on the field the cell is told again, even the one it left from.
            cell_.clear();
            toldCell_ = -1;
        }
    }
    if (m.onField && m.cell >= 0 && (m.cell != toldCell_ || m.leader != toldLeader_)) {
        cell_ = cellSentence(m.cell, m.leader);
        toldCell_ = m.cell;
        toldLeader_ = m.leader;
    }
    if (m.replayEnded && !before.replayEnded) {
        stop_ = replayEndedSentence();
    } else if (before.playing && !m.playing && !m.replayEnded) {
        stop_ = pausedSentence(m.positionMs);
    } else if (m.playing && !before.playing) {
        stop_.clear();         // paused and on again before it was said: nothing to tell
        summaryFrom_ = realMs;  // the first summary a full period after the start
    }
}

void SpokenPace::announce(std::string sentence)
{
    news_ = std::move(sentence);
    // The waiting news in the words shown now.
    if (!cell_.empty() && last_ && last_->cell >= 0) cell_ = cellSentence(last_->cell, last_->leader);
    if (!field_.empty() && last_) field_ = last_->onField ? enteredFieldSentence() : leftFieldSentence();
    if (!stop_.empty() && last_) stop_ = last_->replayEnded ? replayEndedSentence() : pausedSentence(last_->positionMs);
}

std::int64_t SpokenPace::holdAfter(const std::string& said)
{
    const auto characters = std::int64_t(
        std::count_if(said.begin(), said.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
    return std::max(gapMs, characters * msPerCharacter);
}

bool SpokenPace::summaryDue(std::int64_t realMs) const
{
    return last_->playing && realMs - summaryFrom_ >= summaryEveryMs;
}

std::optional<std::string> SpokenPace::take(std::int64_t realMs)
{
    if (!last_) return std::nullopt;
    if (last_->closed) {
        // The demo has ended: nothing more to tell of it, but the operator's change still.
        if (news_.empty()) return std::nullopt;
        freeAt_ = realMs + holdAfter(news_);
        return std::exchange(news_, {});
    }
    const bool summary = asked_ || summaryDue(realMs);
    if (cell_.empty() && field_.empty() && stop_.empty() && news_.empty() && !summary) return std::nullopt;
    // Asked for, the summary comes at once, as the news of a change does; everything else keeps its distance.
    if (!asked_ && news_.empty() && freeAt_ && realMs < *freeAt_) return std::nullopt;
    std::string said;
    for (std::string* part : {&news_, &stop_, &field_, &cell_}) {
        if (part->empty()) continue;
        if (!said.empty()) said += ". ";
        said += *part;
        part->clear();
    }
    if (summary) {
        if (!said.empty()) said += ". ";
        said += summarySentence(last_->positionMs, last_->centralBase, last_->distributedBase);
        // It keeps its period when it comes a little late behind other news; asked for, it starts one.
        summaryFrom_ = asked_ || realMs - summaryFrom_ >= 2 * summaryEveryMs ? realMs : summaryFrom_ + summaryEveryMs;
    }
    asked_ = false;
    freeAt_ = realMs + holdAfter(said);
    return said;
}

std::optional<std::int64_t> SpokenPace::due() const
{
    if (!last_) return std::nullopt;
    if (!news_.empty()) return 0;
    if (last_->closed) return std::nullopt;
    const std::int64_t free = freeAt_.value_or(0);
    if (asked_) return 0;
    if (!cell_.empty() || !field_.empty() || !stop_.empty()) return free;
    if (last_->playing) return std::max(free, summaryFrom_ + summaryEveryMs);
    return std::nullopt;
}

}  // namespace zelvora
