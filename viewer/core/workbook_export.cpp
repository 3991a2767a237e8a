#include "viewer/core/workbook_export.h"

#include "common/text_file.h"
#include "viewer/core/record_store.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <cerrno>
#include <cstdio>
#include <locale.h>
#include <vector>

namespace kq::viewer {

namespace {

// The library prints numbers with printf, which follows the numeric locale; a locale with a decimal
// comma would corrupt the workbook. The C locale is put in force for this thread while it writes.
class CNumericLocale {
public:
    CNumericLocale() : c_(newlocale(LC_NUMERIC_MASK, "C", locale_t(nullptr))) {
        if (c_)
            previous_ = uselocale(c_);
    }
    ~CNumericLocale() {
        if (!c_)
            return;
        uselocale(previous_);
        freelocale(c_);
    }
    CNumericLocale(const CNumericLocale&) = delete;
    CNumericLocale& operator=(const CNumericLocale&) = delete;

private:
    locale_t c_;
    locale_t previous_ = locale_t(nullptr);
};

QString LibraryError(lxw_error code) {
    return QString::fromLatin1(lxw_strerror(code));
}

// Fills the workbook, adding its sheets to `sheets`; the first error the library reports ends it.
lxw_error WriteSheets(lxw_workbook* workbook, const RecordStore& store, std::vector<lxw_worksheet*>& sheets) {
    const int count = store.selectedCount();
    lxw_worksheet* sheet = nullptr;
    // An empty selection still gets its head row: a workbook needs a sheet.
    for (int index = 0; index < count || index == 0; ++index) {
        const auto row = lxw_row_t(index % kRecordsPerSheet + 1);
        if (index % kRecordsPerSheet == 0) {
            const QByteArray name = QByteArray("Data") + QByteArray::number(index / kRecordsPerSheet + 1);
            sheet = workbook_add_worksheet(workbook, name.constData());
            if (!sheet)
                return LXW_ERROR_MEMORY_MALLOC_FAILED;
            sheets.push_back(sheet);
            const char* head[] = {"Date/Time", "PV", "SV", "MV"};
            for (lxw_col_t col = 0; col < 4; ++col) {
                if (const lxw_error e = worksheet_write_string(sheet, 0, col, head[col], nullptr))
                    return e;
            }
        }
        if (index == count)
            break;
        const QByteArray label = store.selectedLabel(index).toUtf8();
        const double values[] = {store.selectedPV(index), store.selectedSV(index), store.selectedMV(index)};
        if (const lxw_error e = worksheet_write_string(sheet, row, 0, label.constData(), nullptr))
            return e;
        for (lxw_col_t col = 1; col < 4; ++col) {
            if (const lxw_error e = worksheet_write_number(sheet, row, col, values[col - 1], nullptr))
                return e;
        }
    }
    return LXW_NO_ERROR;
}

// The library writes the rows of each sheet to a temporary file and does not check those writes: on a
// full disk it would pack a truncated sheet and report success. Flushing the files shows whether every
// row but the last one (still held by the library) went out.
bool SheetRowsWritten(const std::vector<lxw_worksheet*>& sheets, QString* error) {
    for (lxw_worksheet* sheet : sheets) {
        FILE* rows = sheet->optimize_tmpfile;
        if (rows && (std::fflush(rows) != 0 || std::ferror(rows))) {
            *error = qt_error_string(errno);
            return false;
        }
    }
    return true;
}

} // namespace

bool ExportToExcel(const RecordStore& store, const QString& path, QString* error) {
    // The rename below would put the workbook in place of a link or a special file.
    if (const QString problem = WriteTargetProblem(path); !problem.isEmpty()) {
        *error = problem;
        return false;
    }
    // Beside the target, so that the finished workbook replaces it by a rename on the same disk; removed
    // again on every failure.
    QTemporaryFile temporary(QFileInfo(path).absolutePath() + QLatin1String("/.kq_export_XXXXXX.xlsx"));
    if (!temporary.open()) {
        *error = temporary.errorString();
        return false;
    }
    temporary.close();
    const QByteArray temporaryName = QFile::encodeName(temporary.fileName());

    CNumericLocale numericLocale;
    // The library's temporary files go beside the target too: a full disk then also stops the packing,
    // which the library does check, and a small /tmp cannot cut sheets short.
    QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = folder.data();
    lxw_workbook* workbook = workbook_new_opt(temporaryName.constData(), &options);
    if (!workbook) {
        *error = LibraryError(LXW_ERROR_MEMORY_MALLOC_FAILED);
        return false;
    }
    std::vector<lxw_worksheet*> sheets;
    const lxw_error written = WriteSheets(workbook, store, sheets);
    QString rowsError;
    const bool rowsWritten = written == LXW_NO_ERROR && SheetRowsWritten(sheets, &rowsError);
    // Closing also frees the workbook; it writes the file only now.
    const lxw_error closed = workbook_close(workbook);
    if (written != LXW_NO_ERROR || !rowsWritten || closed != LXW_NO_ERROR) {
        *error = written != LXW_NO_ERROR ? LibraryError(written)
                 : !rowsWritten          ? rowsError
                                         : LibraryError(closed);
        return false;
    }

    // The temporary file is readable by its owner only; the workbook gets the old file's permissions,
    // or those of a new document.
    const QFileDevice::Permissions permissions = QFileInfo::exists(path)
                                                     ? QFile::permissions(path)
                                                     : QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                           QFileDevice::ReadUser | QFileDevice::WriteUser |
                                                           QFileDevice::ReadGroup | QFileDevice::ReadOther;
    QFile::setPermissions(temporary.fileName(), permissions);
    if (std::rename(temporaryName.constData(), QFile::encodeName(path).constData()) != 0) {
        *error = qt_error_string(errno);
        return false;
    }
    return true;
}

} // namespace kq::viewer
