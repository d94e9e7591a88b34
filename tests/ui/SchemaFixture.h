// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include "core/IniCykl.h"
#include "core/Simulator.h"
#include "model/So_vyp.h"
#include "ui/scheme/fposoto.h"

#include <QLabel>
#include <QLocale>
#include <QtTest>

#include <memory>

namespace jaderna::test {

// The scheme window alone over a simulator in the full-power start state,
// with a Czech decimal comma; tests set plant variables and call the display
// step.
struct SchemaFixture {
    SchemaFixture()
    {
        QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
        IniCyklPO(*sim);
        IniCyklSO(*sim);
        IniCyklRizeni(*sim);
        form = std::make_unique<TformPOSOTO>(*sim, nullptr);
        form->show();
    }

    void Zobraz()
    {
        form->RefreshPrimary();
        form->RefreshSecondary();
        form->RefreshTurbineAndCooling();
    }

    QLabel* Pole(const char* jmeno) const { return form->findChild<QLabel*>(QString::fromLatin1(jmeno)); }
    QString Text(const char* jmeno) const { return Pole(jmeno)->text(); }

    template <class W = QWidget>
    W* Prvek(const QString& jmeno) const
    {
        return form->findChild<W*>(jmeno);
    }

    // Whether the picture is the drawn plant (the stub picture is one plain
    // silver area).
    bool SkutecnyObraz() const
    {
        const TSchemaObraz& o = form->Obraz();
        for (int x = 60; x < 700; x += 7)
            for (int y = 40; y < 400; y += 5)
                if (o.Index(x, y) != 8)
                    return true;
        return false;
    }

    std::unique_ptr<Simulator> sim = std::make_unique<Simulator>();
    std::unique_ptr<TformPOSOTO> form;
};

// Checks that need the drawn plant are skipped over the stub picture.
#define VYZADUJE_OBRAZ(f)                                                                          \
    do {                                                                                           \
        if (!(f).SkutecnyObraz())                                                                  \
            QSKIP("needs the drawn picture");                                                      \
    } while (false)

} // namespace jaderna::test
