// SPDX-License-Identifier: MIT
// The figures of both approaches. The running totals live only in the captions of the value labels.
#include <string>

#include "core/checked.h"
#include "core/frm_main.h"
#include "tracking/interval_tick.h"

namespace zelvora {

namespace {

/// caption := caption + amount. A caption that is not a number is left as it was.
void add(FrmMain& form, Label& label, std::int16_t amount)
{
    const auto total = parseDecimal(label.caption);
    if (!total) return;
    if (auto text = formatWhole(*total + double(amount))) form.setCaption(label, std::move(*text));
}

}  // namespace

void addFigures(FrmMain& form, const IntervalTick& tick)
{
    const IntervalAmounts& a = tick.amounts;
    add(form, form.lblBase[0], a.centralBase);
    add(form, form.lblBase[1], a.distributedBase);
    add(form, form.lblInternal[0], a.centralInternal);
    add(form, form.lblInternal[1], a.distributedInternal);
    add(form, form.lblActive[0], a.centralActive);
    add(form, form.lblActive[1], a.distributedActive);
    add(form, form.lblStandby[0], a.centralStandby);
    add(form, form.lblStandby[1], a.distributedStandby);
    form.setCaption(form.lblIntervals, std::to_string(form.intervalCount));
}

}  // namespace zelvora
