#pragma once

#include <QString>

// One building of the national postcode files, as the road-name table keeps it.
struct RoadAddress
{
    QString postalCode; // 우편번호, five digits
    QString province; // 시도
    QString district; // 시군구 (empty in a province without districts)
    QString township; // 읍면 (empty in a 동 area)
    QString road; // 도로명
    bool underground = false; // 지하여부
    int buildingMain = 0; // 건물번호본번
    int buildingSub = 0; // 건물번호부번
    QString building; // 시군구용건물명
    QString recipient; // 다량배달처명
    QString town; // 법정동명
    QString village; // 리명
    bool mountain = false; // 산여부
    int lotMain = 0; // 지번본번
    int lotSub = 0; // 지번부번
    QString oldPostalCode; // 구우편번호, six digits or empty
};
