/*
 * Shows a Document in a dialog, one page at a time, with a toolbar for paging, zoom, printing,
 * saving and closing. PageView draws only the current page, reading page_ and zoom_ from the
 * Preview each time it paints. Every change of page or zoom goes through showPage or setZoom,
 * which clamp the value and call updateState to refresh the labels, enable or disable actions and
 * repaint. The free functions lay out a Report under a cancellable progress box and then open the
 * preview, modal or not.
 */
#include "report/preview.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

#include "common/guard.h"
#include "common/messages.h"
#include "report/output.h"
#include "report/report.h"

namespace orbadil::report {

namespace {

// Zoom runs from 25% to 400% in steps of ×1.25, so 100% zoomed in gives 125%, then about 156%.
constexpr double kMinZoom = 0.25;
constexpr double kMaxZoom = 4.0;
constexpr double kZoomStep = 1.25;

// Shared by all previews, so the save dialog opens in the last folder used since the program
// started.
QString lastFolder;  // where the user saved last, this session

const QStringList& saveFilters() {
    static const QStringList filters{
        QStringLiteral("Texto (*.txt)"), QStringLiteral("HTML (*.html)"),
        QStringLiteral("Valores separados por vírgula (*.csv)"), QStringLiteral("PDF (*.pdf)")};
    return filters;
}

// A name typed without an extension takes the chosen filter's.
QString withSuffix(const QString& path, const QString& filter) {
    if (!QFileInfo(path).suffix().isEmpty()) return path;
    // Takes the extension from a filter such as "PDF (*.pdf)", giving "pdf"; a path with any
    // suffix is left alone.
    const auto match = QRegularExpression(QStringLiteral("\\*\\.(\\w+)")).match(filter);
    return match.hasMatch() ? path + u'.' + match.captured(1) : path;
}

}  // namespace

// Paints the shown page at the preview's zoom; only that page is ever drawn.
class PageView : public QWidget {
  public:
    explicit PageView(const Preview& preview) : preview_(preview) {
        setObjectName(QStringLiteral("pgvPage"));
    }
    QSize pageSize(double zoom) const {
        const QSizeF mm = preview_.document().pageSize();
        // An A4 portrait page at 96 dpi and zoom 1 is about 794 × 1123 pixels.
        return QSize(qRound(mm.width() * logicalDpiX() / 25.4 * zoom),
                     qRound(mm.height() * logicalDpiY() / 25.4 * zoom));
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        // Only one page is fetched per paint; for a page beyond the held ones this means a read
        // from the temporary file each time.
        preview_.document().paint(painter, preview_.page(), preview_.zoom());
    }

  private:
    const Preview& preview_;
};

Preview::Preview(Document document, QWidget* parent)
    : QDialog(parent), document_(std::move(document)) {
    setObjectName(QStringLiteral("Preview"));
    setWindowTitle(document_.title.isEmpty() ? QStringLiteral("Visualização do relatório")
                                             : document_.title);
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);

    bar_ = new QToolBar(this);
    bar_->setObjectName(QStringLiteral("tlbPreview"));
    bar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    const auto icon = [this](QStyle::StandardPixmap pixmap) {
        return style()->standardIcon(pixmap);
    };
    // Each command is added both to the bar and to the dialog, so its shortcuts work while the
    // focus is on the scroll area.
    command("actFirstPage", QStringLiteral("Primeira"), {QKeySequence(Qt::CTRL | Qt::Key_Home)},
            [this] { showPage(0); })
        ->setIcon(icon(QStyle::SP_MediaSkipBackward));
    command("actPriorPage", QStringLiteral("Anterior"), {QKeySequence(Qt::Key_PageUp)}, [this] {
        showPage(page_ - 1);
    })->setIcon(icon(QStyle::SP_ArrowLeft));
    pageLabel_ = new QLabel(this);
    pageLabel_->setObjectName(QStringLiteral("lblPage"));
    pageLabel_->setContentsMargins(6, 0, 6, 0);
    bar_->addWidget(pageLabel_);
    command("actNextPage", QStringLiteral("Próxima"), {QKeySequence(Qt::Key_PageDown)}, [this] {
        showPage(page_ + 1);
    })->setIcon(icon(QStyle::SP_ArrowRight));
    command("actLastPage", QStringLiteral("Última"), {QKeySequence(Qt::CTRL | Qt::Key_End)},
            [this] { showPage(document_.pageCount() - 1); })
        ->setIcon(icon(QStyle::SP_MediaSkipForward));
    bar_->addSeparator();
    command("actZoomOut", QStringLiteral("Reduzir"), {QKeySequence::ZoomOut},
            [this] { setZoom(zoom_ / kZoomStep); });
    zoomLabel_ = new QLabel(this);
    zoomLabel_->setObjectName(QStringLiteral("lblZoom"));
    zoomLabel_->setContentsMargins(6, 0, 6, 0);
    bar_->addWidget(zoomLabel_);
    // Ctrl+= is added so zooming in works without Shift on keyboards where plus shares a key with
    // equals.
    command("actZoomIn", QStringLiteral("Ampliar"),
            {QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)},
            [this] { setZoom(zoom_ * kZoomStep); });
    command("actFitWidth", QStringLiteral("Largura da página"), {}, [this] { fitWidth(); });
    command("actZoom100", QStringLiteral("100%"), {}, [this] { setZoom(1); });
    bar_->addSeparator();
    command("actPrint", QStringLiteral("Imprimir..."), {QKeySequence::Print}, [this] {
        print();
    })->setIcon(icon(QStyle::SP_FileDialogDetailedView));
    command("actSave", QStringLiteral("Salvar..."), {QKeySequence::Save}, [this] {
        save();
    })->setIcon(icon(QStyle::SP_DialogSaveButton));
    bar_->addSeparator();
    command("actClose", QStringLiteral("Fechar"), {}, [this] {
        reject();
    })->setIcon(icon(QStyle::SP_DialogCloseButton));

    view_ = new PageView(*this);
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("scrPage"));
    scroll_->setBackgroundRole(QPalette::Dark);
    scroll_->setAlignment(Qt::AlignCenter);
    scroll_->setWidget(view_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar_);
    layout->addWidget(scroll_, 1);

    // Sized to 85% of the screen area before the first show.
    if (const QScreen* shown = screen()) resize(shown->availableSize() * 0.85);
    // Must come after all actions exist, since updateState enables them by name; it also sets the
    // view's size and the labels.
    setZoom(1);
}

QAction* Preview::command(const char* name, const QString& caption, const QList<QKeySequence>& keys,
                          const std::function<void()>& run) {
    auto* action = new QAction(caption, this);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcuts(keys);
    // The dialog is the context, so the connection ends when it is destroyed.
    connect(action, &QAction::triggered, this, run);
    bar_->addAction(action);
    addAction(action);
    return action;
}

void Preview::showPage(int page) {
    // With no pages, page_ becomes 0; each new page is shown from its top.
    page_ = std::clamp(page, 0, std::max(0, document_.pageCount() - 1));
    scroll_->verticalScrollBar()->setValue(0);
    updateState();
}

void Preview::setZoom(double zoom) {
    zoom_ = std::clamp(zoom, kMinZoom, kMaxZoom);
    // A fixed size is what lets the scroll area show scroll bars once the page is larger than the
    // viewport.
    view_->setFixedSize(view_->pageSize(zoom_));
    updateState();
}

void Preview::fitWidth() {
    // Leaves room for the vertical scroll bar, which a fitted page always needs.
    const int room = scroll_->viewport()->width() - 2 * scroll_->frameWidth() -
                     scroll_->verticalScrollBar()->sizeHint().width();
    // For example, 983 pixels of room over a 794-pixel page at zoom 1 gives a zoom of about 1.24.
    setZoom(double(room) / view_->pageSize(1).width());
}

void Preview::updateState() {
    const int count = document_.pageCount();
    // An empty document shows "Página 0 de 0".
    pageLabel_->setText(QStringLiteral("Página %1 de %2").arg(count ? page_ + 1 : 0).arg(count));
    zoomLabel_->setText(QStringLiteral("%1%").arg(qRound(zoom_ * 100)));
    const auto enable = [this](const char* name, bool on) {
        // findChild returns null for an unknown name, so each name used here must match one given
        // in the constructor.
        findChild<QAction*>(QString::fromLatin1(name))->setEnabled(on);
    };
    enable("actFirstPage", page_ > 0);
    enable("actPriorPage", page_ > 0);
    enable("actNextPage", page_ + 1 < count);
    enable("actLastPage", page_ + 1 < count);
    enable("actZoomIn", zoom_ < kMaxZoom);
    enable("actZoomOut", zoom_ > kMinZoom);
    view_->update();
}

void Preview::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Without a window manager nothing would hand the keyboard to the new window.
    activateWindow();
    // The width is fitted only on the first show, once the viewport has its real width; later
    // shows keep the user's zoom.
    if (fitted_) return;
    fitted_ = true;
    fitWidth();
}

bool Preview::saveAs(const QString& path) {
    bool saved = false;
    reportErrors([&] {
        saveDocument(document_, path);
        // Reached only when saveDocument returns without throwing.
        saved = true;
    });
    return saved;
}

void Preview::save() {
    if (lastFolder.isEmpty())
        lastFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString name = document_.code.isEmpty() ? QStringLiteral("relatorio") : document_.code;
    // The last filter, PDF, is preselected to match the suggested ".pdf" name; the dialog writes
    // the chosen filter back.
    QString filter = saveFilters().back();
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Salvar relatório"), lastFolder + u'/' + name + QStringLiteral(".pdf"),
        saveFilters().join(QStringLiteral(";;")), &filter);
    if (path.isEmpty()) return;
    // The folder is remembered even if the save that follows fails.
    lastFolder = QFileInfo(path).absolutePath();
    saveAs(withSuffix(path, filter));
}

void Preview::print() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(document_.orientation == Orientation::Landscape
                                   ? QPageLayout::Landscape
                                   : QPageLayout::Portrait);
    printer.setFullPage(true);
    printer.setDocName(windowTitle());
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Imprimir"));
    // Offers "current page" as a choice; printDocument reads only fromPage and toPage, so that
    // choice is turned into a one-page range below.
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage);
    // At least 1, so the dialog still has a valid range for an empty document.
    dialog.setMinMax(1, std::max(1, document_.pageCount()));
    if (dialog.exec() != QDialog::Accepted) return;
    if (printer.printRange() == QPrinter::CurrentPage) {
        printer.setPrintRange(QPrinter::PageRange);
        // page_ is zero-based, and printer pages count from 1.
        printer.setFromTo(page_ + 1, page_ + 1);
    }
    if (!printDocument(document_, printer))
        MessageService::current().error(QStringLiteral("Não foi possível imprimir o relatório."));
}

namespace {

// The box a layout that takes a while shows, refreshed now and then, with the rows read so
// far and "Cancelar".
class LayoutProgress {
  public:
    explicit LayoutProgress(QWidget* parent) : parent_(parent) { clock_.start(); }

    // False once the user cancelled; read is -1 while the statement works before its rows.
    bool tick(int read) {
        // Nothing is shown during the first 500 ms; after that the label is refreshed at most
        // every 100 ms, and calls in between return at once without processing events.
        if (clock_.elapsed() < 500 || clock_.elapsed() - shownAt_ < 100) return !cancelled();
        if (!box_) open();
        box_->setLabelText(
            read < 0 ? QStringLiteral("Preparando o relatório...")
                     : QStringLiteral("Preparando o relatório... %1 registros").arg(read));
        shownAt_ = clock_.elapsed();
        // Processing events repaints the box and lets a click on Cancelar register during the
        // layout.
        QCoreApplication::processEvents();
        return !cancelled();
    }
    // Always false while the box has not been opened.
    bool cancelled() const { return box_ && box_->wasCanceled(); }

  private:
    void open() {
        box_ = std::make_unique<QProgressDialog>(parent_);
        box_->setWindowTitle(QStringLiteral("Relatório"));
        box_->setCancelButtonText(QStringLiteral("Cancelar"));
        // A range of 0 to 0 makes the bar a busy indicator, since the total number of rows is not
        // known.
        box_->setRange(0, 0);
        // Application-modal, so events processed in tick cannot reach other windows while the
        // layout runs.
        box_->setWindowModality(Qt::ApplicationModal);
        box_->setMinimumDuration(0);
        box_->show();
    }

    QWidget* parent_;
    QElapsedTimer clock_;
    qint64 shownAt_ = -1;
    std::unique_ptr<QProgressDialog> box_;
};

}  // namespace

std::optional<Document> renderWithProgress(const Report& report, RowSource& rows, QWidget* parent) {
    LayoutProgress progress(parent);
    Document document = report.render(rows, [&](int read) { return progress.tick(read); });
    // A cancelled layout gives no document, even though render has returned one.
    if (progress.cancelled()) return std::nullopt;
    return document;
}

std::optional<Document> renderWithProgress(const Report& report, db::Query& query,
                                           QWidget* parent) {
    LayoutProgress progress(parent);
    Document document = report.render(query, [&](int read) { return progress.tick(read); });
    if (progress.cancelled()) return std::nullopt;
    return document;
}

Preview* showPreview(Document document, QWidget* parent, bool modal) {
    auto* preview = new Preview(std::move(document), parent);
    // The preview deletes itself on close, so a modeless one needs no owner.
    preview->setAttribute(Qt::WA_DeleteOnClose);
    if (!modal) {
        preview->show();
        return preview;
    }
    preview->exec();
    // The modal preview is already closed, and deleting itself, when exec returns, so no pointer
    // is handed back.
    return nullptr;
}

Preview* showPreview(const Report& report, RowSource& rows, QWidget* parent, bool modal) {
    std::optional<Document> document = renderWithProgress(report, rows, parent);
    // A cancelled layout opens no preview and returns null.
    return document ? showPreview(std::move(*document), parent, modal) : nullptr;
}

Preview* showPreview(const Report& report, db::Query& query, QWidget* parent, bool modal) {
    std::optional<Document> document = renderWithProgress(report, query, parent);
    return document ? showPreview(std::move(*document), parent, modal) : nullptr;
}

}  // namespace orbadil::report
