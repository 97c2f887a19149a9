/*
 * The constructor builds settings, stores, context and dialogs in member order, then the main
 * window. save grabs a widget into a PNG once pending drawing has had its turn.
 */
#include "ShotStart.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QTest>

ShotStart::ShotStart(const QString &root, const QString &settingsFolder)
    : m_settings(settingsFolder)
    , m_stores(DataPaths::fromRoot(root))
    , m_context {m_session, m_prompter, m_settings, m_stores}
    , m_dialogs(m_context, [this](QDialog &dialog) { return runner(dialog); })
{
    QApplication::setFont(QFont(QStringLiteral("NanumGothic"), 10));
    m_session.paths = m_stores.paths();
    m_context.setDialogs(&m_dialogs);
    m_window = std::make_unique<FrmMain>(m_context);
}

void ShotStart::save(QWidget *widget, const QString &folder, const QString &name, int ms)
{
    if (ms > 0)
        QTest::qWait(ms);
    else
        QApplication::processEvents();
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    if (!widget->grab().save(path))
        qWarning("could not save %s", qPrintable(path));
}
