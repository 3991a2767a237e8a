#pragma once

#include "tools/metersim/simulated_meter.h"

#include <QByteArray>
#include <QVector>

#include <optional>

namespace kq::sim {

// A PC-LINK request as the meter understood it.
struct PcLinkRequest {
    int station = 0;
    QByteArray command; // "WHO", "DRR", "DWR" or any other three letters
    QVector<int> registers;
    QVector<qint16> values;
};

// Codes after "NG" in a refusal.
inline const QByteArray kPcLinkNgNotUnderstood = "01";
inline const QByteArray kPcLinkNgBadRegister = "02";
inline const QByteArray kPcLinkNgRefused = "03";

// Reads a frame that passed the framing checks (STX ... [SUM] CR LF). Nothing when the text does
// not have the exact layout of its command: two station digits, three letters, and for "DRR"
// ",nn" and nn times ",rrrr", for "DWR" nn times ",rrrr,VVVV" (uppercase hex).
std::optional<PcLinkRequest> ParsePcLinkRequest(const QByteArray& frame, bool withSum);

// The reply text between STX and the SUM, doing the writes of a "DWR":
// "01WHO,OK,<identity>", "01DRR,OK,VVVV,VVVV", "01DWR,OK"; "01DRR,NG,02" when a register lies outside
// 0..699 (a "DWR" then writes nothing); "NG,01" for a command it does not know or a count of 0.
QByteArray PcLinkReplyText(SimulatedMeter& meter, const PcLinkRequest& request);
// "01DRR,NG,<code>".
QByteArray PcLinkRefusalText(const PcLinkRequest& request, const QByteArray& code);
// A reply that is neither "OK" nor "NG": "01DRR,ER".
QByteArray PcLinkNotOkText(const PcLinkRequest& request);

// The identity part of a "WHO" reply. New layout "KQ2,0120,0001,000005" (option word from its 10th
// character, 20 characters); old layout "KQ2,1,0001" (option word from its 7th character).
QByteArray PcLinkIdentity(const MeterIdentity& identity, int station);

// STX, text, the SUM when in use (one too high when spoiled), CR LF.
QByteArray FramePcLink(const QByteArray& text, bool withSum, bool spoilSum);

} // namespace kq::sim
