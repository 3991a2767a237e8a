/*
 * Builds an alarm settings dialog whose AlarmForm is made from the window's grids and the given
 * map. The type labels take their text from the loaded form. The dead bands and set values are
 * bound edit fields, each given a row in one grid through AddFieldRow. Texts and states are shown
 * only after every field is bound.
 */
#include "monitor/parameters/frm_kq_p_alm.h"

#include "monitor/parameters/field_rows.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace kq {

frmKQ_P_ALM::frmKQ_P_ALM(const WindowContext& context, const GridData& map, QWidget* parent)
    : FormDialog(
          std::make_unique<AlarmForm>(ParameterStoreView(context.grids, context.state), context.state, map),
          context, parent),
      lblA1TY(new QLabel(this)), lblA2TY(new QLabel(this)), txtA1DB(new QLineEdit(this)),
      txtA2DB(new QLineEdit(this)), txtAL1(new QLineEdit(this)), txtAL2(new QLineEdit(this)) {
    setWindowTitle(QStringLiteral("Alarm Setting"));
    form().load();
    lblA1TY->setText(form().typeLabel(1));
    lblA2TY->setText(form().typeLabel(2));

    auto* fields = new QGridLayout();
    // Each edit field is bound to its form field first and then given its grid row.
    const auto add = [this, fields](int field, QLineEdit* box, const QString& mnemonic,
                                    const QString& label) {
        bindField(field, box, mnemonic);
        AddFieldRow(fields, box, mnemonic, label);
    };
    // The type labels get rows but no binding, so they change only when their text is set above.
    AddFieldRow(fields, lblA1TY, QStringLiteral("A1TY"), QStringLiteral("Alarm 1 Type"));
    AddFieldRow(fields, lblA2TY, QStringLiteral("A2TY"), QStringLiteral("Alarm 2 Type"));
    add(AlA1Db, txtA1DB, QStringLiteral("A1DB"), QStringLiteral("Alarm 1 Dead Band"));
    add(AlA2Db, txtA2DB, QStringLiteral("A2DB"), QStringLiteral("Alarm 2 Dead Band"));
    add(AlAl1, txtAL1, QStringLiteral("AL-1"), QStringLiteral("Alarm 1 Set value"));
    add(AlAl2, txtAL2, QStringLiteral("AL-2"), QStringLiteral("Alarm 2 Set value"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttonRow());
    // Texts are shown before states, once every binding exists.
    showTexts();
    showStates();
}

} // namespace kq
