// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <cstdint>
#include <filesystem>

class QLabel;
class QSizeGrip;
class QTextBrowser;
class QToolButton;

namespace jaderna {

class TPresunOkna;

// The help window "Popisek": it shows the help pages of the current language
// (folders cs, en, de under the help root) while the run goes on beside it.
// On a desktop it is a window of its own (SetOwnWindow), moved and resized by
// the window system; in the kiosk it is a framed child of the console, moved
// by dragging its title strip (kept inside the console) and resized by the
// grip in its corner. It keeps its size and place from one opening to the
// next. The title strip (the window's title on a desktop) carries the
// language's word for help and the title of the page shown; back, forward and
// contents buttons walk the pages; the close button and Esc hide the window
// again. Keys pressed while it has the focus stay in the help and never reach
// the simulator's keyboard control.
//
// Pages are named index.html (contents) and topic<id>.html for the scheme's
// caption ids 151 ... 179. A missing help set shows a short message in the
// window instead of a page.
class TPopisek : public QWidget {
    Q_OBJECT
public:
    explicit TPopisek(QWidget* parent);

    // A window of its own (true) or a child inside the parent (false, as
    // created).
    void SetOwnWindow(bool own);
    bool OwnWindow() const { return isWindow(); }

    // The root of the help sets (folders cs, en, de); by default
    // NajdiDataProgramu("help") (beside the program, then the installed data).
    void SetHelpRoot(const std::filesystem::path& root);
    // The help set of the language: 0 Czech, 1 English, 2 German. An open
    // window switches to the same page in the new language.
    void SetLanguage(std::uint8_t jazyk);

    void OpenContents();    // shows the window with the contents of the current language
    void OpenTopic(int id); // shows the page of a caption id (151..179); contents when there is none
    void OpenPage(const QString& file); // a page of the set by its file name ("lesson-breaker.html"); contents when missing
    void CloseHelp();       // hides it

    QUrl CurrentPage() const; // the page shown; empty while the message of a missing set is shown

    // Size and place inside the 800 x 600 console at the first opening: the
    // right half, so that the left part of the scheme stays in view.
    static constexpr int kWidth = 440;
    static constexpr int kHeight = 500;
    static constexpr int kLeft = 800 - kWidth - 15;
    static constexpr int kTop = 15;
    static constexpr int kMinWidth = 280;
    static constexpr int kMinHeight = 200;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    std::filesystem::path LanguageFolder() const;
    // Shows `file` of the current language's set; false when it does not exist.
    bool ShowFile(const QString& file);
    void ShowMissing();
    void Present();
    void UpdateTexts();
    void UpdateTitle();
    // A window of its own, at its first opening: beside the console's window
    // where the screen has room, else over the console's right half.
    void PlaceBesideConsole();

    std::filesystem::path root_;
    std::uint8_t jazyk_ = 0;
    bool missing_ = false;

    QLabel* title_ = nullptr;
    QToolButton* close_ = nullptr;
    QToolButton* back_ = nullptr;
    QToolButton* forward_ = nullptr;
    QToolButton* contents_ = nullptr;
    QTextBrowser* browser_ = nullptr;
    QPointer<QWidget> previousFocus_;
    QWidget* strip_ = nullptr;
    QSizeGrip* grip_ = nullptr;
    TPresunOkna* presun_ = nullptr;
    QByteArray ownGeometry_; // the own window's size and place when it was last hidden
};

} // namespace jaderna
