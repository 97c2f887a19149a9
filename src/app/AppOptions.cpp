/*
 * Turns the program's command line into an AppOptions value without opening any data. It walks the
 * arguments after the program name, fills fields and flags for each known option, and stores only
 * the first problem in error, since every later check runs only while error is still empty. The
 * checks after the loop cover options that are valid only in combination. helpText and versionText
 * give the texts shown for --help and --version.
 */
#include "AppOptions.h"

#include "AppInfo.h"

AppOptions AppOptions::parse(const QStringList &arguments)
{
    AppOptions options;
    // The walk starts at index 1 to skip the program name.
    for (int i = 1; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        // The address itself is judged where the server settings are made.
        const auto address = [&](const QLatin1String &option, QString *value) {
            if (a != option && !a.startsWith(QString(option) + QLatin1Char('=')))
                return false;
            // A longer argument can only be the "=" form here, so the value starts one character
            // after the option name.
            if (a.size() > option.size())
                *value = a.mid(option.size() + 1);
            else if (i + 1 < arguments.size())
                *value = arguments[++i];
            return true;
        };
        if (address(QLatin1String("--server"), &options.server)) {
            options.serverGiven = true;
        } else if (address(QLatin1String("--move-to-server"), &options.moveTo)) {
            options.moveGiven = true;
        } else if (address(QLatin1String("--import-customers"), &options.importFile)) {
            options.importGiven = true;
        } else if (address(QLatin1String("--mapping"), &options.mapping)
                   || address(QLatin1String("--duplicates"), &options.duplicates)) {
            // Order counts: --mapping or --duplicates placed before --import-customers is an
            // error. section trims any "=value", so the message names only the option.
            if (!options.importGiven && options.error.isEmpty())
                options.error = a.section(QLatin1Char('='), 0, 0)
                        + QStringLiteral(" 는 --import-customers 뒤에만 씁니다.");
        } else if (address(QLatin1String("--import-postal"), &options.postalPath)) {
            // The flag is set even without a path; that case is caught after the loop.
            options.importPostal = true;
        } else if (a == QLatin1String("--replace")) {
            options.replace = true;
        } else if (a == QLatin1String("--smoke")) {
            options.smoke = true;
        } else if (a == QLatin1String("--version") || a == QLatin1String("-v")) {
            options.version = true;
        } else if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            options.help = true;
        } else {
            // A mistyped option must not quietly start on other data than the user meant.
            if (options.error.isEmpty())
                options.error = QStringLiteral("알 수 없는 선택입니다: ") + a;
        }
    }
    // Replacing a server's shop is asked for only together with the move.
    if (options.replace && !options.moveGiven && options.error.isEmpty())
        options.error = QStringLiteral("--replace 는 --move-to-server 와 함께만 씁니다.");
    // A bare --import-postal at the end, or "--import-postal=", leaves the path empty and is
    // reported.
    if (options.importPostal && options.postalPath.isEmpty() && options.error.isEmpty())
        options.error = QStringLiteral("--import-postal 다음에는 우편번호 파일이나 폴더가 와야 "
                                       "합니다.");
    // Options are returned even when error is set, holding everything read up to the end.
    return options;
}

QString AppOptions::helpText()
{
    return QStringLiteral(
            "사용법: torvik [선택]\n"
            "카센터 업무관리 Torvik: 고객과 정비 내역, 입금, 견적, 명세서를 관리합니다.\n"
            "\n"
            "선택:\n"
            "  --server postgresql://사용자@주소:포트/데이터베이스\n"
            "                  이번 실행에서 쓸 자료 서버 (없으면 이 컴퓨터에 설정된 서버,\n"
            "                  그것도 없으면 자료 폴더의 파일)\n"
            "  --move-to-server postgresql://사용자@주소:포트/데이터베이스\n"
            "                  자료 폴더의 자료를 모두 빈 자료 서버로 옮기고, 행 수와 고객별\n"
            "                  합계를 비교한 뒤 이 컴퓨터를 그 서버로 설정합니다. 파일은\n"
            "                  그대로 둡니다 (옮기지 못하면 끝 코드 1)\n"
            "  --replace       --move-to-server 와 함께: 서버에 이미 있는 자료를 백업 도구로\n"
            "                  백업 폴더에 백업한 뒤 지우고 바꿉니다\n"
            "  --import-customers 파일\n"
            "                  고객 자료 파일(.csv 나 .xlsx)의 고객과 차량을 창 없이 가져옵니다.\n"
            "                  열은 지난번 가져오기대로, 처음이면 제목 줄의 이름대로 정합니다.\n"
            "                  모두 가져오거나 하나도 가져오지 않습니다 (못 가져오면 끝 코드 1)\n"
            "  --mapping 고객명,차량번호,-,휴대폰\n"
            "                  --import-customers 와 함께: 열마다 채울 항목 (- 는 가져오지 않음).\n"
            "                  항목: 고객명 차량번호 차종 차량색상 휴대폰 자택전화 직장전화\n"
            "                  소속회사 보험회사 보험만기 검사만기 등록일자 우편번호 주소 "
            "기타사항\n"
            "  --duplicates skip|fill|add\n"
            "                  --import-customers 와 함께: 이미 있는 차량번호의 줄을 건너뛰기\n"
            "                  (기본), 빈 칸만 채우기, 그래도 추가\n"
            "  --import-postal 폴더|파일.zip|파일.txt\n"
            "                  우정사업본부 우편번호 DB(도로명주소, 시도별 .txt 파일)를 우편번호\n"
            "                  자료로 가져옵니다. 모두 읽었을 때만 전의 자료를 바꿉니다\n"
            "                  (--server 와 함께 쓰면 그 서버로; 가져오지 못하면 끝 코드 1)\n"
            "  --smoke         설치 확인용 시작: 자료를 열고(없으면 만들고) 주 화면을 띄운 뒤\n"
            "                  바로 끝냅니다. 비밀번호가 걸린 자료는 열지 않습니다\n"
            "                  (문제가 있으면 끝 코드 1)\n"
            "  -v, --version   판 번호를 보이고 끝냅니다\n"
            "  -h, --help      이 도움말을 보이고 끝냅니다\n"
            "\n"
            "환경 변수:\n"
            "  VOZ_ROOT             자료 폴더 (기본: ~/voz)\n"
            "  TORVIK_SETTINGS_DIR  설정 파일을 둘 폴더\n"
            "\n"
            "백업과 복구는 명령줄에서 torvik-backup --help 를 보십시오.\n");
}

QString AppOptions::versionText()
{
    // The product name and the version are joined by one space.
    return AppInfo::productName() + QLatin1Char(' ') + AppInfo::version();
}
