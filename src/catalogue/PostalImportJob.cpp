/*
 * Runs the postal import on a worker thread with its own database connection, while the calling
 * thread spins a local event loop until the worker finishes. Progress calls made on the worker are
 * wrapped by HandedProgress and queued to a receiver object owned by the calling thread, so the
 * real progress window is only touched there, in the order the calls were made. The result is
 * written by the worker and read only after the thread has been joined.
 */
#include "PostalImportJob.h"

#include "Database.h"
#include "PostalImport.h"
#include "Progress.h"
#include "Stores.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

#include <functional>
#include <memory>

namespace {

// Hands the import's progress over to the window's thread, in the order it came.
class HandedProgress : public Progress
{
public:
    HandedProgress(QObject &receiver, Progress &target)
        : m_receiver(receiver)
        , m_target(target)
    { }

    void SetFormMode(const QString &title, int maximum) override
    {
        post([this, title, maximum] { m_target.SetFormMode(title, maximum); });
    }
    void ProgInc() override
    {
        post([this] { m_target.ProgInc(); });
    }
    void Finish() override
    {
        post([this] { m_target.Finish(); });
    }

private:
    void post(std::function<void()> call)
    {
        // Queued to the receiver, which belongs to the thread that created it in run, so each call
        // runs later on that thread's event loop rather than on the worker.
        QMetaObject::invokeMethod(&m_receiver, std::move(call), Qt::QueuedConnection);
    }

    QObject &m_receiver;
    Progress &m_target;
};

} // namespace

PostalImportJob::Result PostalImportJob::run(Stores &stores, const QString &path,
                                             Progress *progress)
{
    Result result;
    QObject receiver;
    std::unique_ptr<HandedProgress> handed;
    if (progress)
        handed = std::make_unique<HandedProgress>(receiver, *progress);
    const DataPaths paths = stores.paths();
    const auto server = stores.server();
    std::unique_ptr<QThread> worker(QThread::create([&] {
        Database db(QStringLiteral("postal-import"), StoreId::Postal);
        if (server ? !db.openServer(*server) : !db.openFile(paths.postalPath, false)) {
            result.summary = QStringLiteral("우편번호 자료를 가져오지 않았습니다. 전에 있던 "
                                            "자료는 그대로입니다.\n%1")
                                     .arg(db.lastError());
            return;
        }
        PostalImport import(db);
        import.setProgress(handed.get());
        result.imported = import.run(path);
        result.summary = import.summary();
    }));
    QEventLoop wait;
    QObject::connect(worker.get(), &QThread::finished, &wait, &QEventLoop::quit);
    worker->start();
    // Excluding user input keeps keyboard and mouse out, while the loop still delivers painting
    // and the queued progress calls.
    wait.exec(QEventLoop::ExcludeUserInputEvents);
    worker->wait();
    // Whatever progress is still on its way.
    QCoreApplication::sendPostedEvents(&receiver);
    return result;
}
