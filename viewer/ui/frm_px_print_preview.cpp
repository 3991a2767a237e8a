/*
 * Shows a grid's print preview beside the controls that shape its printout. The constructor builds
 * the widgets and then runs Form_Load. Form_Load shows the settings stored under the caller's
 * caption and pushes zoom, header and footer, margins and orientation into the TablePrinter before
 * the first layout. After that, each control's handler applies only what it changed. Changes to
 * the page layout (margins, orientation, header and footer) call refresh to lay the sheet out
 * again, while zoom changes only update the page labels. Every handler ends by saving all the
 * settings. Command1 prints a page range under a cancellable progress dialog.
 */
#include "viewer/ui/frm_px_print_preview.h"

#include "common/desktop_seam.h"
#include "common/notice_label.h"
#include "common/numbers.h"
#include "common/table_preview.h"
#include "common/wait_cursor.h"
#include "viewer/ui/fixing_validator.h"
#include "viewer/ui/settings_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

namespace kq::viewer {

namespace {

// The number a failed write of a settings file is reported with (path or file access error).
constexpr int kFileAccessError = 75;

QPushButton* Button(const QString& caption) {
    // Without auto-default, pressing Enter in the header or footer box runs only its returnPressed
    // handler and does not also click a button.
    auto* button = new QPushButton(caption);
    button->setAutoDefault(false);
    // Drops the mnemonic marker, so "&Print" is announced as "Print".
    button->setAccessibleName(QString(caption).remove(u'&'));
    return button;
}

// Gives the box's number rounded by RoundHalfEven and cut to an int. The zoom, page and margin
// code all read their boxes through this.
int Number(const QLineEdit* box) {
    return int(RoundHalfEven(ReadNumber(box->text())));
}

} // namespace

frmPX_PrintPreview::frmPX_PrintPreview(const PreviewRequest& request, DesktopSeam& desktop, QWidget* parent,
                                       const QString& settingsPath)
    : QDialog(parent), vaSpreadPreview1(new TablePreview), Combo1(new QComboBox),
      fraMulti(new QGroupBox(QStringLiteral("MULTIPLE PAGE"))), Command2(Button(QStringLiteral("Apply"))),
      fraPercent(new QGroupBox(QStringLiteral("PERCENTAGE"))), Combo2(new QComboBox),
      Command3(Button(QStringLiteral("Apply"))), txtStartPage(new QLineEdit(QStringLiteral("1"))),
      txtEndPage(new QLineEdit(QStringLiteral("1"))), lblCurrPage(new QLabel(QStringLiteral("1"))),
      lblTotPage(new QLabel(QStringLiteral("1"))), txtHeader(new QLineEdit),
      Command4(Button(QStringLiteral("Apply"))), txtFooter(new QLineEdit),
      Command5(Button(QStringLiteral("Apply"))), Command1(Button(QStringLiteral("&Print"))),
      btnClose(Button(QStringLiteral("&Close"))), lblSettingsStatus(new QLabel), request_(request),
      desktop_(desktop), settingsFile_(settingsPath), tablePrinter_(request.gPreviewSheet) {
    // The layout must exist before Form_Load, because loading the settings both reads the widgets
    // and writes into them.
    setWindowTitle(QStringLiteral("Print Preview"));
    buildLayout();
    Form_Load();
}

frmPX_PrintPreview::~frmPX_PrintPreview() = default;

void frmPX_PrintPreview::buildLayout() {
    Combo1->addItems(ZoomModeTexts());
    Combo2->addItems({"25", "50", "75", "100", "125", "150", "200", "300", "400"});
    Combo2->setEditable(true);
    Combo2->setCurrentText(QStringLiteral("100"));
    // The percent box stays editable, but whatever is typed is reduced to what NumChoose keeps,
    // capped at four characters. showSettings applies the same rule when it loads a value.
    Combo2->setValidator(
        new FixingValidator([](const QString& text) { return NumChoose(text).left(4); }, this));
    // Each box gets its own validator, parented to the dialog, so they are all freed with it.
    const auto digitsOnly = [this]() { return new FixingValidator(NumChoose, this); };

    auto* multi = new QGridLayout(fraMulti);
    const char* multiLabels[2] = {"Col", "Row"};
    for (int k = 0; k < 2; ++k) {
        // Index 0 is the column count and index 1 the row count, matching the "Col" and "Row"
        // labels and the order setPages receives them in.
        txtMultiCnt[std::size_t(k)] = new QLineEdit(QStringLiteral("0"));
        txtMultiCnt[std::size_t(k)]->setValidator(digitsOnly());
        txtMultiCnt[std::size_t(k)]->setMaxLength(2);
        multi->addWidget(new QLabel(QString::fromLatin1(multiLabels[k])), k, 0);
        multi->addWidget(txtMultiCnt[std::size_t(k)], k, 1);
        multi->addWidget(new QLabel(QStringLiteral("EA")), k, 2);
    }
    multi->addWidget(Command2, 0, 3, 2, 1);

    auto* percent = new QHBoxLayout(fraPercent);
    lblPercent_ = new QLabel(QStringLiteral("%"));
    percent->addWidget(Combo2, 1);
    percent->addWidget(lblPercent_);

    auto* margin = new QGroupBox(QStringLiteral("Margin"));
    auto* marginGrid = new QGridLayout(margin);
    const char* marginLabels[4] = {"Top", "Bottom", "Left", "Right"};
    for (int k = 0; k < 4; ++k) {
        // Boxes run Top, Bottom, Left, Right; applyMargins depends on this order.
        QLineEdit*& box = txtMagin[std::size_t(k)];
        box = new QLineEdit(QStringLiteral("0"));
        box->setMaxLength(3);
        box->setValidator(digitsOnly());
        box->setAccessibleName(QString::fromLatin1(marginLabels[k]));
        marginGrid->addWidget(new QLabel(QString::fromLatin1(marginLabels[k])), k, 0);
        marginGrid->addWidget(box, k, 1);
        marginGrid->addWidget(new QLabel(QStringLiteral("mm")), k, 2);
    }
    marginGrid->addWidget(Command3, 0, 3, 4, 1);

    auto* paper = new QGroupBox(QStringLiteral("Paper Direction"));
    auto* paperRow = new QHBoxLayout(paper);
    optPaperDir[0] = new QRadioButton(QStringLiteral("Landscape"));
    optPaperDir[1] = new QRadioButton(QStringLiteral("portrait"));
    // Portrait is only the starting choice; showSettings checks whichever orientation was saved.
    optPaperDir[1]->setChecked(true);
    for (QRadioButton* option : optPaperDir) {
        paperRow->addWidget(option);
        connect(option, &QRadioButton::clicked, this, &frmPX_PrintPreview::optPaperDir_Click);
    }

    auto* pages = new QGroupBox(QStringLiteral("Print Page"));
    auto* pageRow = new QHBoxLayout(pages);
    PageOption[0] = new QRadioButton(QStringLiteral("ALL"));
    PageOption[1] = new QRadioButton(QStringLiteral("Current"));
    PageOption[2] = new QRadioButton(QStringLiteral("Part"));
    // The hidden "Current" option keeps index 1, which Command1 still tests when choosing the page
    // range.
    PageOption[1]->setVisible(false);
    PageOption[0]->setChecked(true);
    for (QRadioButton* option : PageOption)
        connect(option, &QRadioButton::clicked, this, &frmPX_PrintPreview::PageOption_Click);
    // The limit is the page count at the moment of typing, so it follows the latest layout. The
    // end box is also checked against the start box's current text.
    txtStartPage->setValidator(new FixingValidator(
        [this](const QString& text) { return CheckedStartPage(text, totalPages()); }, this));
    txtEndPage->setValidator(new FixingValidator(
        [this](const QString& text) { return CheckedEndPage(text, txtStartPage->text(), totalPages()); },
        this));
    for (QLineEdit* box : {txtStartPage, txtEndPage}) {
        // The range boxes stay disabled until "Part" is chosen in PageOption_Click.
        box->setEnabled(false);
        box->setMaximumWidth(60);
    }
    // "Current" is never offered, but it belongs to the group like its siblings (and is freed with it).
    for (QRadioButton* option : PageOption)
        pageRow->addWidget(option);
    pageRow->addWidget(txtStartPage);
    pageRow->addWidget(new QLabel(QStringLiteral("-")));
    pageRow->addWidget(txtEndPage);

    auto* pageCounter = new QHBoxLayout;
    pageCounter->addWidget(new QLabel(QStringLiteral("Page")));
    pageCounter->addWidget(lblCurrPage);
    pageCounter->addWidget(new QLabel(QStringLiteral("/")));
    pageCounter->addWidget(lblTotPage);
    pageCounter->addStretch();

    auto* texts = new QGridLayout;
    texts->addWidget(new QLabel(QStringLiteral("Header")), 0, 0);
    texts->addWidget(txtHeader, 0, 1);
    texts->addWidget(Command4, 0, 2);
    texts->addWidget(new QLabel(QStringLiteral("Footer")), 1, 0);
    texts->addWidget(txtFooter, 1, 1);
    texts->addWidget(Command5, 1, 2);
    for (QLineEdit* box : {txtHeader, txtFooter})
        box->setMaxLength(kMaxPrintText);
    txtHeader->setAccessibleName(QStringLiteral("Header"));
    txtFooter->setAccessibleName(QStringLiteral("Footer"));

    auto* side = new QVBoxLayout;
    side->addWidget(Combo1);
    side->addWidget(fraMulti);
    side->addWidget(fraPercent);
    side->addWidget(margin);
    side->addWidget(paper);
    side->addWidget(pages);
    side->addLayout(pageCounter);
    side->addLayout(texts);
    side->addStretch();
    lblSettingsStatus->setWordWrap(true);
    lblSettingsStatus->setAccessibleName(QStringLiteral("Settings notice"));
    lblSettingsStatus->hide();
    side->addWidget(lblSettingsStatus);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(btnClose);
    side->addLayout(buttons);

    auto* layout = new QHBoxLayout(this);
    vaSpreadPreview1->setMinimumSize(560, 640);
    layout->addWidget(vaSpreadPreview1, 1);
    layout->addLayout(side);
    // The dialog takes the layout's size and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // activated fires only on a user's choice, not on the setCurrentText calls in showSettings, so
    // loading settings does not save them straight back.
    connect(Combo1, &QComboBox::activated, this, &frmPX_PrintPreview::Combo1_Click);
    connect(Combo2, &QComboBox::activated, this, &frmPX_PrintPreview::Combo2_Click);
    connect(Command1, &QPushButton::clicked, this, &frmPX_PrintPreview::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmPX_PrintPreview::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmPX_PrintPreview::Command3_Click);
    // Both Apply buttons and Enter in either box run the same handler, which saves and applies the
    // header and the footer together.
    connect(Command4, &QPushButton::clicked, this, &frmPX_PrintPreview::HeaderFooter_Apply);
    connect(Command5, &QPushButton::clicked, this, &frmPX_PrintPreview::HeaderFooter_Apply);
    connect(txtHeader, &QLineEdit::returnPressed, this, &frmPX_PrintPreview::HeaderFooter_Apply);
    connect(txtFooter, &QLineEdit::returnPressed, this, &frmPX_PrintPreview::HeaderFooter_Apply);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(vaSpreadPreview1, &TablePreview::pageChanged, this,
            &frmPX_PrintPreview::vaSpreadPreview1_PageChange);
}

void frmPX_PrintPreview::Form_Load() {
    // Order matters: the saved values must be in the widgets before they are pushed to the preview
    // and printer, and all of them must be set before refresh lays out the first pages.
    LoadPreviewSettings();
    ApplyZoomMode();
    SetPrintHeaderFooter();
    applyMargins();
    applyOrientation();
    refresh();
}

void frmPX_PrintPreview::LoadPreviewSettings() {
    // load receives the caption key and the widget values as buildLayout left them, and whatever
    // it returns is shown. A notice about a file that could not be used appears in the side label,
    // or the label is hidden when there is none.
    showSettings(settingsFile_.load(request_.gPreviewTitle, currentSettings()));
    ShowSideNotice(lblSettingsStatus, settingsFile_.notice());
}

bool frmPX_PrintPreview::SavePreviewSettings() {
    if (!TextFieldsCanBeSaved(desktop_, this, windowTitle(), {txtHeader, txtFooter}))
        return false;
    QString error;
    // A failed write is reported only when the file has no notice, since that notice already tells
    // why it is not written. The message is kFileAccessError, " : " and the error text. The method
    // still returns true in this case.
    if (!settingsFile_.save(request_.gPreviewTitle, currentSettings(), &error) &&
        settingsFile_.notice().isEmpty())
        desktop_.inform(this, windowTitle(), QStringLiteral("%1 : %2").arg(kFileAccessError).arg(error));
    return true;
}

// Takes the boxes' texts as typed, without rounding. The orientation is stored as a single flag
// taken from the Landscape option.
PreviewSettings frmPX_PrintPreview::currentSettings() const {
    PreviewSettings settings;
    settings.zoomMode = Combo1->currentText();
    settings.multiCols = txtMultiCnt[0]->text();
    settings.multiRows = txtMultiCnt[1]->text();
    settings.percent = Combo2->currentText();
    for (std::size_t k = 0; k < txtMagin.size(); ++k)
        settings.margins[k] = txtMagin[k]->text();
    settings.header = txtHeader->text();
    settings.footer = txtFooter->text();
    settings.landscape = optPaperDir[0]->isChecked();
    return settings;
}

void frmPX_PrintPreview::showSettings(const PreviewSettings& settings) {
    // On a non-editable combo box, a saved mode that matches no item leaves the current choice
    // unchanged.
    Combo1->setCurrentText(settings.zoomMode);
    txtMultiCnt[0]->setText(NumChoose(settings.multiCols));
    txtMultiCnt[1]->setText(NumChoose(settings.multiRows));
    // Trimmed the same way as the percent box's validator, so a loaded value looks just like a
    // typed one.
    Combo2->setCurrentText(NumChoose(settings.percent).left(4));
    for (std::size_t k = 0; k < txtMagin.size(); ++k)
        txtMagin[k]->setText(NumChoose(settings.margins[k]));
    txtHeader->setText(settings.header);
    txtFooter->setText(settings.footer);
    optPaperDir[settings.landscape ? 0 : 1]->setChecked(true);
}

void frmPX_PrintPreview::ApplyZoomMode() {
    // state is empty when the mode text maps to no zoom state. The percent and page counts are
    // pushed only for their own mode, and setZoomState is called only when a state exists.
    const auto state = ZoomStateOf(Combo1->currentText());
    const bool percent = state == kPercentage, multiple = state == kMultiplePage;
    if (percent)
        vaSpreadPreview1->setZoomPercent(int(RoundHalfEven(ReadNumber(Combo2->currentText()))));
    if (multiple)
        vaSpreadPreview1->setPages(Number(txtMultiCnt[0]), Number(txtMultiCnt[1]));
    if (state)
        vaSpreadPreview1->setZoomState(*state);
    // Only the controls of the chosen mode stay enabled, so the percent box is greyed out in
    // multiple-page mode and the other way around.
    Combo2->setEnabled(percent);
    lblPercent_->setEnabled(percent);
    for (QLineEdit* box : txtMultiCnt)
        box->setEnabled(multiple);
    Command2->setEnabled(multiple);
    // This covers the "Col", "Row" and "EA" labels, which have no members of their own.
    for (QLabel* label : fraMulti->findChildren<QLabel*>())
        label->setEnabled(multiple);
}

void frmPX_PrintPreview::SetPrintHeaderFooter() {
    printer_.setDocName(QStringLiteral("Print"));
    // The page head combines the header text with the print date the caller supplied.
    tablePrinter_.setPageHead(PrintHead(txtHeader->text(), request_.gPreviewDate));
    tablePrinter_.setPageFoot(PrintFoot(txtFooter->text()));
}

void frmPX_PrintPreview::applyMargins() {
    const auto mm = [this](int k) { return double(Number(txtMagin[std::size_t(k)])); };
    // QMarginsF takes left, top, right, bottom, so the boxes are read in the index order 2, 0, 3,
    // 1. For example, Top 10, Bottom 15, Left 20, Right 5 gives (20, 10, 5, 15).
    tablePrinter_.setMargins(QMarginsF(mm(2), mm(0), mm(3), mm(1)));
}

void frmPX_PrintPreview::applyOrientation() {
    tablePrinter_.setOrientation(optPaperDir[0]->isChecked() ? QPageLayout::Landscape
                                                             : QPageLayout::Portrait);
}

void frmPX_PrintPreview::refresh() {
    // The wait cursor is restored when wait goes out of scope at the end of this method.
    const WaitCursor wait; // a long list takes a moment to lay out again
    // Setting the sheet again lays out the pages with the current margins, orientation, head and
    // foot, so the page count and labels can change.
    vaSpreadPreview1->setSheet(&tablePrinter_, &printer_);
    showPages();
}

void frmPX_PrintPreview::showPages() {
    lblCurrPage->setText(QString::number(vaSpreadPreview1->currentPage()));
    lblTotPage->setText(QString::number(totalPages()));
}

void frmPX_PrintPreview::Combo1_Click() {
    ApplyZoomMode();
    showPages(); // the zoom shows the same pages: no new layout
    SavePreviewSettings();
}

void frmPX_PrintPreview::Combo2_Click() {
    vaSpreadPreview1->setZoomPercent(int(RoundHalfEven(ReadNumber(Combo2->currentText()))));
    showPages(); // the zoom shows the same pages: no new layout
    SavePreviewSettings();
}

void frmPX_PrintPreview::Command2_Click() {
    vaSpreadPreview1->setPages(Number(txtMultiCnt[0]), Number(txtMultiCnt[1]));
    showPages(); // the zoom shows the same pages: no new layout
    SavePreviewSettings();
}

// Margins change how rows fall on pages, so unlike the zoom handlers this one lays the sheet out
// again.
void frmPX_PrintPreview::Command3_Click() {
    applyMargins();
    refresh();
    SavePreviewSettings();
}

void frmPX_PrintPreview::HeaderFooter_Apply() {
    // When a text cannot be kept, nothing is applied and the preview still shows the old header
    // and footer.
    if (!SavePreviewSettings())
        return;
    SetPrintHeaderFooter();
    refresh();
}

void frmPX_PrintPreview::optPaperDir_Click() {
    applyOrientation();
    refresh();
    SavePreviewSettings();
}

void frmPX_PrintPreview::PageOption_Click() {
    // Choosing "ALL" disables the range boxes but keeps what they hold for the next time "Part" is
    // chosen.
    const bool part = PageOption[2]->isChecked();
    txtStartPage->setEnabled(part);
    txtEndPage->setEnabled(part);
}

int frmPX_PrintPreview::totalPages() const {
    // Never below 1, even for an empty sheet, so the page labels and the page-range validators
    // never work with 0.
    return std::max(1, vaSpreadPreview1->pageCount());
}

void frmPX_PrintPreview::vaSpreadPreview1_PageChange(int page) {
    lblCurrPage->setText(QString::number(page));
    lblTotPage->setText(QString::number(totalPages()));
}

void frmPX_PrintPreview::Command1_Click() {
    // Starts with "ALL": from page 1 with no upper bound, left for the printer to cut at the last
    // page.
    int first = 1, last = INT_MAX;
    if (PageOption[1]->isChecked()) {
        first = last = vaSpreadPreview1->currentPage();
    } else if (PageOption[2]->isChecked()) {
        // The start box may have been raised past the end box after the end was typed.
        first = std::min(Number(txtStartPage), Number(txtEndPage));
        last = std::max(Number(txtStartPage), Number(txtEndPage));
    }
    // When preparePrinter returns false, nothing is printed, but the layout is still refreshed
    // below.
    if (desktop_.preparePrinter(this, printer_)) {
        if (printer_.printRange() == QPrinter::PageRange) { // chosen in the printer's own dialog
            first = printer_.fromPage();
            last = printer_.toPage();
        }
        QProgressDialog progress(QStringLiteral("Printing - Click Cancel to quit"), QStringLiteral("Cancel"),
                                 0, 1, this);
        progress.setWindowModality(Qt::WindowModal);
        // Short print jobs finish before the progress dialog would appear.
        progress.setMinimumDuration(500);
        const bool printed = tablePrinter_.print(&printer_, first, last, [&progress](int printed, int total) {
            progress.setMaximum(total);
            progress.setValue(printed); // lets the window repaint and Cancel be pressed
            // Returning false tells print to stop once Cancel has been pressed.
            return !progress.wasCanceled();
        });
        // A cancelled job is not reported as a failure.
        if (!printed && !progress.wasCanceled())
            desktop_.inform(
                this, windowTitle(),
                QStringLiteral("Nothing was printed: the chosen pages are not in the list, or the "
                               "printer could not be used."));
    }
    refresh(); // the printer chosen may have another page size
}

} // namespace kq::viewer
