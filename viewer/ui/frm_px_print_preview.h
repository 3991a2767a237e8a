#pragma once

#include "common/table_printer.h"
#include "viewer/core/print_preview_settings.h"

#include <QDialog>
#include <QPrinter>

#include <array>

class QAbstractTableModel;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kq {
class DesktopSeam;
class TablePreview;
} // namespace kq

namespace kq::viewer {

// What a window hands the print preview: the grid, its own caption (the key of its settings) and the
// print date printed at the end of the page head.
struct PreviewRequest {
    const QAbstractTableModel* gPreviewSheet;
    QString gPreviewTitle;
    QString gPreviewDate;
};

// The print preview of a grid, with its zoom, margins, orientation, pages to print, header and footer;
// the settings are kept per caller in PrintPreView.CFG and saved at every change.
class frmPX_PrintPreview : public QDialog {
    Q_OBJECT
public:
    frmPX_PrintPreview(const PreviewRequest& request, DesktopSeam& desktop, QWidget* parent = nullptr,
                       const QString& settingsPath = PreviewSettingsPath());
    ~frmPX_PrintPreview() override;

    TablePreview* vaSpreadPreview1;
    QComboBox* Combo1;
    QGroupBox* fraMulti;
    std::array<QLineEdit*, 2> txtMultiCnt{};
    QPushButton* Command2;
    QGroupBox* fraPercent;
    QComboBox* Combo2;
    std::array<QLineEdit*, 4> txtMagin{};
    QPushButton* Command3;
    std::array<QRadioButton*, 2> optPaperDir{}; // "Landscape", "portrait"
    std::array<QRadioButton*, 3> PageOption{};  // "ALL", the current page (not shown), "Part"
    QLineEdit* txtStartPage;
    QLineEdit* txtEndPage;
    QLabel* lblCurrPage;
    QLabel* lblTotPage;
    QLineEdit* txtHeader;
    QPushButton* Command4;
    QLineEdit* txtFooter;
    QPushButton* Command5;
    QPushButton* Command1;
    QPushButton* btnClose;
    // Names PrintPreView.CFG when it stands there but could not be used; hidden otherwise.
    QLabel* lblSettingsStatus;

    const PreviewRequest& request() const { return request_; }
    // The printer the grid is laid out on and printed to.
    QPrinter& printer() { return printer_; }
    const TablePrinter& tablePrinter() const { return tablePrinter_; }

    void Combo1_Click();
    void Combo2_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void HeaderFooter_Apply();
    void optPaperDir_Click();
    void PageOption_Click();
    void vaSpreadPreview1_PageChange(int page);

private:
    void buildLayout();
    void Form_Load();
    void LoadPreviewSettings();
    // False, with the user told, when the header or the footer holds what the file cannot keep; a
    // failed write is told too but goes on. A file that could not be used is not written over, as its
    // notice says.
    bool SavePreviewSettings();
    void ApplyZoomMode();
    void SetPrintHeaderFooter();
    void applyMargins();
    void applyOrientation();
    void refresh();
    void showPages();
    int totalPages() const;
    PreviewSettings currentSettings() const;
    void showSettings(const PreviewSettings& settings);

    PreviewRequest request_;
    DesktopSeam& desktop_;
    PreviewSettingsFile settingsFile_;
    QPrinter printer_{QPrinter::HighResolution};
    TablePrinter tablePrinter_;
    QLabel* lblPercent_ = nullptr;
};

} // namespace kq::viewer
