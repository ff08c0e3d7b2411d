#include "app/ReportSetting.h"

ReportSetting::ReportSetting() = default;

ReportSetting::~ReportSetting() = default;
