#pragma once

#include "monitor/core/settings/data_save_config.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

namespace kq {

// The Data Save Setting dialog without its widgets: the texts of its boxes and lists, the check box,
// the example file names, the edit checks of the text boxes and OK's checks.
class DataSaveForm {
public:
    enum Field { Save, SaveInterval, Unit, Folder, FName, DayHH, DayMM, FieldCount };

    // A stem this long already makes file names of over 80 characters.
    static constexpr int kMaxFileNameLength = 64;
    // The folder browser gives full paths; a longer one is refused at OK.
    static constexpr int kMaxFolderLength = 1024;

    // Shows `settings`. The lists show what the texts mean: any text but "Yes" does not allow
    // recording and any unit but "min" is seconds.
    DataSaveForm(const DataSaveSettings& settings, const QString& programFolder);

    static const QStringList& saveList();
    static const QStringList& unitList();

    QString text(Field field) const { return texts_.value(field); }
    bool daily() const { return daily_; }
    // Click of the "Save by date" check box.
    void setDaily(bool checked) { daily_ = checked; }

    // The example file names below the check box, for meters 1 and 99.
    QString exampleFirst() const;
    QString exampleLast() const;

    // The text a box shows after the user's edit, or nothing when the old text stays. The interval is
    // kept within 1..60 (an emptied box reads 1); hour and minute take digits up to 23 and 59 (an
    // empty box reads 0 at OK); the file name is bounded in length. Lists and the folder take no edit.
    std::optional<QString> editedText(Field field, const QString& newText) const;
    bool edit(Field field, const QString& newText);
    // A pick from the list of Save or Unit; a text not in the list is not taken.
    bool choose(Field field, const QString& entry);
    // The folder browser's answer; an empty path (cancelled) changes nothing.
    void chooseFolder(const QString& path);

    // OK: the settings to save, or the refusal with its message and the field to go back to.
    struct Outcome {
        std::optional<DataSaveSettings> settings;
        int refusedField = -1;
        QString message;
    };
    Outcome accept() const;

private:
    QVector<QString> texts_;
    bool daily_;
    QString programFolder_;
};

} // namespace kq
