#pragma once

#include <QValidator>

#include <functional>

namespace kq::viewer {

// An edit check that does not refuse an edit but mends it: every text typed or pasted is replaced by
// what `fix` makes of it ("1a2" becomes "12" for a digits-only box).
class FixingValidator : public QValidator {
public:
    using Fix = std::function<QString(const QString&)>;
    FixingValidator(Fix fix, QObject* parent) : QValidator(parent), fix_(std::move(fix)) {}

    State validate(QString& input, int& pos) const override {
        const QString fixed = fix_(input);
        if (fixed != input) {
            pos = int(std::min<qsizetype>(pos, fixed.size()));
            input = fixed;
        }
        return Acceptable;
    }

private:
    Fix fix_;
};

} // namespace kq::viewer
