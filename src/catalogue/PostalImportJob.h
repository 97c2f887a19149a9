#pragma once

#include <QString>

class Progress;
class Stores;

// Runs a postal import on a thread of its own, over a connection of its own to the postal
// store, while the window's thread goes on drawing the screens and the progress window: an
// index over the whole country is one statement that takes most of a minute. Keyboard and
// mouse wait until the import is done, as they do for all work under the progress window.
class PostalImportJob
{
public:
    struct Result
    {
        bool imported = false;
        QString summary; // the import's summary, or why the store could not be reached
    };

    // Progress calls arrive on the window's thread; nullptr for none.
    static Result run(Stores &stores, const QString &path, Progress *progress);
};
