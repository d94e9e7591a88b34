/*
 * Shows the run protocol as a title label over a read-only monospace text view. AddLine and
 * Separator both append through Pripoj, which adds a new block only when the document already
 * holds text, and then scroll the view to its bottom. The view keeps a bounded number of lines and
 * wraps at a fixed column. Show only emits showRequested, so the console decides how this window
 * is stacked. The title is re-read from the simulator's string table at construction and again on
 * every repaint.
 */
#include "ui/JeLogForm.h"

#include "core/Simulator.h"
#include "ui/Barvy.h"

#include <QLabel>
#include <QTextEdit>
#include <QScrollBar>
#include <QVBoxLayout>

namespace jaderna {

namespace {

constexpr int kIdTitulek = 13; // "Protokol běhu simulace"
constexpr int kVyskaTitulku = 26;
constexpr int kPismoPx = 12;

// Colours of the 16 standard ones: the page, the time stamp, the text and the
// separator (the view's default).
constexpr int kPapir = 15;
constexpr int kRazitko = 9;
constexpr int kText = 12;
constexpr int kVychozi = 0;

} // namespace

TJeLogForm::TJeLogForm(const Simulator& sim, QWidget* parent) : QWidget(parent), sim_(sim)
{
    setGeometry(0, 0, 800, 530);
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("lblTitle"));
    title_->setFixedHeight(kVyskaTitulku);
    title_->setAlignment(Qt::AlignCenter);
    QFont tf(QStringLiteral("Arial"));
    tf.setPixelSize(15);
    tf.setBold(true);
    title_->setFont(tf);
    title_->setAutoFillBackground(true);
    QPalette tp = title_->palette();
    tp.setColor(QPalette::Window, QColor(0, 0, 128));
    tp.setColor(QPalette::WindowText, Qt::white);
    title_->setPalette(tp);
    layout->addWidget(title_);

    view_ = new QTextEdit(this);
    view_->setObjectName(QStringLiteral("AfTerminal1"));
    view_->setReadOnly(true);
    view_->setFrameShape(QFrame::NoFrame);
    view_->setFocusPolicy(Qt::NoFocus);
    view_->setUndoRedoEnabled(false);
    // Once this many blocks (lines) exist, the document drops the oldest ones from the top, so a
    // long run keeps only its newest lines.
    view_->document()->setMaximumBlockCount(kNejvyseRadku);
    // Lines wrap at a fixed character count, and WrapAnywhere breaks even inside a word, so no
    // line is ever wider than kDelkaRadku columns.
    view_->setLineWrapMode(QTextEdit::FixedColumnWidth);
    view_->setLineWrapColumnOrWidth(kDelkaRadku);
    view_->setWordWrapMode(QTextOption::WrapAnywhere);
    QFont mono(QStringLiteral("Courier New"));
    mono.setStyleHint(QFont::TypeWriter);
    mono.setFixedPitch(true);
    mono.setPixelSize(kPismoPx);
    view_->setFont(mono);
    view_->document()->setDocumentMargin(8);
    QPalette vp = view_->palette();
    vp.setColor(QPalette::Base, Barva16(kPapir));
    vp.setColor(QPalette::Text, Barva16(kVychozi));
    view_->setPalette(vp);
    layout->addWidget(view_);

    // The title is filled in while the window is still hidden, so it is already present the first
    // time the window is shown.
    Retranslate();
    hide();
}

void TJeLogForm::Clear()
{
    view_->clear();
}

void TJeLogForm::Pripoj(const QString& text, const QColor& colour, bool novyRadek)
{
    QTextCursor c(view_->document());
    c.movePosition(QTextCursor::End);
    // On an empty document no block is inserted, so the first line does not begin with a blank
    // line; every later call with novyRadek starts a new line.
    if (novyRadek && !view_->document()->isEmpty())
        c.insertBlock();
    // A fresh format for each call means the colour applies only to this piece of text and does
    // not carry over to the next one.
    QTextCharFormat f;
    f.setForeground(colour);
    c.insertText(text, f);
}

void TJeLogForm::AddLine(const std::string& stamp, const std::string& text)
{
    // The stamp opens a new line and the text continues on that same line in another colour, so
    // each entry is exactly one line.
    Pripoj(QString::fromStdString(stamp), Barva16(kRazitko), true);
    Pripoj(QString::fromStdString(text), Barva16(kText), false);
    // Jumping to the scroll bar's maximum keeps the newest line in view after every entry.
    view_->verticalScrollBar()->setValue(view_->verticalScrollBar()->maximum());
}

void TJeLogForm::Separator(const std::string& line)
{
    Pripoj(QString::fromStdString(line), Barva16(kVychozi), true);
    view_->verticalScrollBar()->setValue(view_->verticalScrollBar()->maximum());
}

void TJeLogForm::Show()
{
    emit showRequested();
}

void TJeLogForm::Retranslate()
{
    const QString titulek = QString::fromStdString(sim_.LangStr(kIdTitulek));
    // Setting only a title that has changed means a repaint with the same language triggers no
    // further label update.
    if (title_->text() != titulek)
        title_->setText(titulek);
}

QString TJeLogForm::Title() const
{
    return title_->text();
}

QString TJeLogForm::Text() const
{
    return view_->toPlainText();
}

void TJeLogForm::paintEvent(QPaintEvent* event)
{
    // The title follows the language on every repaint.
    Retranslate();
    QWidget::paintEvent(event);
}

} // namespace jaderna
