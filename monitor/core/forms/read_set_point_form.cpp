/*
 * Runs the stage machine behind a set-point dialog that reads its meter. The dialog starts in
 * Waiting and moves to Filled when a subclass hands in the reply through setFilled. It moves to
 * NoAnswer when the engine gives up this meter's read, to PortClosed when the port goes, and to
 * Closed when the dialog goes. waitingFor turns the stage into the reason OK is off, and only in
 * Filled does it defer to the subclass's notReadyReason. isOkEnabled, isEnabled and accept all
 * hang on it, so no field opens and nothing is written before the reply.
 */
#include "monitor/core/forms/read_set_point_form.h"

#include "common/numbers.h"

namespace kq {

ReadSetPointForm::ReadSetPointForm(int meter, int station, int writeCode)
    : FormModel(SpFieldCount), meter_(meter), station_(station), writeCode_(writeCode) {}

void ReadSetPointForm::setFilled(const QVector<int>& registers, int decimals, int inputType) {
    // QVector::value returns 0 past the end, so a short reply shows zeros instead of reading out
    // of range.
    setText(SpSvNo, QString::number(registers.value(SpSvNo)));
    // SVNO stays a plain integer, while each set value is shown in `decimals` decimals, the same
    // count accept later scales back with.
    for (int field = SpSv1; field <= SpSv3; ++field)
        setText(field, FormatScaled(registers.value(field), decimals));
    // Kept so that limits and accept use the decimals and input type the fields were shown in, not
    // values read again later.
    decimals_ = decimals;
    inputType_ = inputType;
    stage_ = Stage::Filled;
}

bool ReadSetPointForm::close() {
    const bool unanswered = stage_ == Stage::Waiting;
    stage_ = Stage::Closed;
    return unanswered;
}

void ReadSetPointForm::readGivenUp(int meter) {
    // A give-up for another meter, or one that arrives after the reply was taken, changes nothing.
    if (stage_ == Stage::Waiting && meter == meter_)
        stage_ = Stage::NoAnswer;
}

void ReadSetPointForm::portClosed() {
    // Closed is final, so a port event after the dialog went leaves it closed. Every other stage,
    // Filled included, becomes PortClosed and turns OK off.
    if (stage_ != Stage::Closed)
        stage_ = Stage::PortClosed;
}

QString ReadSetPointForm::waitingFor() const {
    switch (stage_) {
    case Stage::Closed:
        return QStringLiteral("The dialog is closed.");
    case Stage::Waiting:
        return QStringLiteral("Reading the set values of meter %1 ...").arg(station_);
    case Stage::NoAnswer:
        return QStringLiteral("Meter %1 did not answer. Close and open the dialog again.").arg(station_);
    case Stage::PortClosed:
        return QStringLiteral("The port is closed. Nothing can be read or written.");
    case Stage::Filled:
        break;
    }
    // Filled: the subclass names whatever else it still waits for, and an empty text lets OK on.
    return notReadyReason();
}

bool ReadSetPointForm::isEnabled(int field) const {
    return FormModel::isEnabled(field) && isOkEnabled();
}

std::optional<FieldLimits> ReadSetPointForm::limits(int field) const {
    if (field < SpSv1 || field > SpSv3)
        return std::nullopt;
    // The range registers are read at each call, not at fill time, so the limits follow them as
    // they stand now.
    const RangeRegisters range = rangeRegisters();
    return SetValueRange(inputType_, range.frH, range.frL, range.slH, range.slL, decimals_);
}

FormOutcome ReadSetPointForm::accept() const {
    const QString waiting = waitingFor();
    // A waiting reason refuses with field -1, naming no field.
    if (!waiting.isEmpty())
        return FormOutcome::refuse(-1, waiting);
    return SetPointOutcome(texts(), decimals_, writeCode_, meter_);
}

} // namespace kq
