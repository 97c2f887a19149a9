#pragma once

#include <QString>

class Prompter;
class Session;

// What a screen says when its save found the record saved or deleted on another PC since
// the screen read it. The texts name the record with its particle ("이 고객 정보를",
// "이 코드를"), so that each screen asks in its own words.
class StaleSave
{
public:
    // "다른 컴퓨터에서 <record> 먼저 고쳤습니다. 다시 불러올까요?"; true reloads, false keeps
    // what was typed so that the user can apply it again over the newer record.
    static bool askReload(Prompter &prompter, const QString &record);
    // "다른 컴퓨터에서 <record> 삭제했습니다."; the screen then reloads.
    static void tellDeleted(Prompter &prompter, const QString &record);
    // The status bar's "다른 컴퓨터에서 이 고객의 자료를 바꾸었습니다 (hh:mm)" when a screen
    // read again what another PC changed.
    static void tellChangedElsewhere(const Session &session);
};
