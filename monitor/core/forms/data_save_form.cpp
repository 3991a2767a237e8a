/*
 * Holds the Data Save Setting dialog as texts. The constructor turns the stored settings into list
 * entries. edit() filters each user change through editedText(), choose() takes only entries of
 * the fixed lists, and chooseFolder() takes the browser's path. accept() first refuses an empty
 * folder, then an empty name, then an overlong folder. After that it applies the data-file rules,
 * first to the resolved folder path and then to the stem. Only when all of these pass does it turn
 * the texts back into DataSaveSettings, with the daily flag from the check box.
 */
#include "monitor/core/forms/data_save_form.h"

#include "monitor/core/recording/data_file.h"

namespace kq {

namespace {

// An empty text counts as all digits, which lets a box be emptied.
bool AllDigits(const QString& text) {
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

// A text of digits as a number; texts too long for the limits here read past all of them.
int DigitsValue(const QString& text) {
    // Example: "1234567" reads 1000000, above every limit here, so toInt never sees more than six
    // digits.
    return text.size() > 6 ? 1000000 : text.toInt();
}

// The hour and the minute: digits, at most two of them, up to `last`.
std::optional<QString> TimeEdit(const QString& text, int last) {
    // "123" fails on length, a value above `last` fails, and an empty text passes and reads 0 at
    // OK.
    if (text.size() > 2 || !AllDigits(text) || DigitsValue(text) > last)
        return std::nullopt;
    return text;
}

// "the file name ..." as a message of its own.
QString Sentence(const QString& clause) {
    // Example: "abc def" becomes "Abc def.".
    return clause.left(1).toUpper() + clause.mid(1) + u'.';
}

DataSaveForm::Outcome Refuse(int field, const QString& message) {
    return DataSaveForm::Outcome{std::nullopt, field, message};
}

} // namespace

DataSaveForm::DataSaveForm(const DataSaveSettings& settings, const QString& programFolder)
    : texts_(FieldCount), daily_(settings.daily), programFolder_(programFolder) {
    // Any stored text other than "Yes" shows "No", so the box always holds an entry of its list.
    texts_[Save] = settings.enable == QLatin1String("Yes") ? QStringLiteral("Yes") : QStringLiteral("No");
    texts_[SaveInterval] = QString::number(settings.interval);
    texts_[Unit] = settings.unit == QLatin1String("min") ? QStringLiteral("min") : QStringLiteral("sec");
    texts_[Folder] = settings.folder;
    texts_[FName] = settings.fileName;
    texts_[DayHH] = QString::number(settings.dayHour);
    texts_[DayMM] = QString::number(settings.dayMinute);
}

const QStringList& DataSaveForm::saveList() {
    static const QStringList list{QStringLiteral("Yes"), QStringLiteral("No")};
    return list;
}

const QStringList& DataSaveForm::unitList() {
    static const QStringList list{QStringLiteral("sec"), QStringLiteral("min")};
    return list;
}

QString DataSaveForm::exampleFirst() const {
    return daily_ ? QStringLiteral("-. Meter = 1 :  _01_YYYYMMDD.DAT")
                  : QStringLiteral("-. Meter = 1 :  _01.DAT");
}

QString DataSaveForm::exampleLast() const {
    return daily_ ? QStringLiteral("-. Meter = 99 :  _99_YYYYMMDD.DAT")
                  : QStringLiteral("-. Meter = 99 :  _99.DAT");
}

std::optional<QString> DataSaveForm::editedText(Field field, const QString& newText) const {
    switch (field) {
    case SaveInterval: {
        if (!AllDigits(newText))
            return std::nullopt;
        const int value = DigitsValue(newText);
        // An interval out of range is clamped rather than refused: "0" or an emptied box shows the
        // minimum and "999" the maximum; non-digits keep the old text.
        if (value < kDataSaveIntervalMin)
            return QString::number(kDataSaveIntervalMin);
        if (value > kDataSaveIntervalMax)
            return QString::number(kDataSaveIntervalMax);
        return newText;
    }
    case DayHH:
        return TimeEdit(newText, kDataSaveLastHour);
    case DayMM:
        return TimeEdit(newText, kDataSaveLastMinute);
    case FName:
        if (newText.size() > kMaxFileNameLength)
            return std::nullopt;
        return newText;
    default:
        // Save, Unit and Folder change only through choose() and chooseFolder().
        return std::nullopt;
    }
}

bool DataSaveForm::edit(Field field, const QString& newText) {
    const std::optional<QString> shown = editedText(field, newText);
    if (shown)
        texts_[field] = *shown;
    // True only when the box shows a new text, which may differ from newText after clamping.
    return shown.has_value();
}

bool DataSaveForm::choose(Field field, const QString& entry) {
    // Each field matches only its own list, so "min" offered for Save is refused.
    const bool listed =
        (field == Save && saveList().contains(entry)) || (field == Unit && unitList().contains(entry));
    if (listed)
        texts_[field] = entry;
    return listed;
}

void DataSaveForm::chooseFolder(const QString& path) {
    if (!path.isEmpty())
        texts_[Folder] = path;
}

DataSaveForm::Outcome DataSaveForm::accept() const {
    const QString& folder = texts_[Folder];
    const QString& stem = texts_[FName];
    // Emptiness is checked before length and the file rules, so the message names the first
    // problem met in this order.
    if (folder.isEmpty())
        return Refuse(Folder, QStringLiteral("저장폴더를 선택하시오."));
    if (stem.isEmpty())
        return Refuse(FName, QStringLiteral("파일명을 입력하시오."));
    if (folder.size() > kMaxFolderLength)
        return Refuse(Folder,
                      QStringLiteral("The folder name is longer than %1 characters.").arg(kMaxFolderLength));
    // The folder is checked as DataFolderPath resolves it against the program folder, while the
    // settings keep the text as entered.
    const QString folderProblem = DataFolderProblem(DataFolderPath(folder, programFolder_));
    if (!folderProblem.isEmpty())
        return Refuse(Folder, Sentence(folderProblem));
    const QString stemProblem = DataFileNameProblem(stem);
    if (!stemProblem.isEmpty())
        return Refuse(FName, Sentence(stemProblem));

    DataSaveSettings settings;
    settings.enable = texts_[Save];
    settings.interval = texts_[SaveInterval].toInt();
    settings.unit = texts_[Unit];
    settings.folder = folder;
    settings.fileName = stem;
    settings.daily = daily_;
    // An hour or minute box left empty reads 0 here.
    settings.dayHour = texts_[DayHH].toInt();
    settings.dayMinute = texts_[DayMM].toInt();
    // refusedField -1 with settings present marks an accepted OK.
    return Outcome{settings, -1, QString()};
}

} // namespace kq
