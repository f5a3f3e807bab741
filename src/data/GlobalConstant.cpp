/*
 * Gives the link and version constants of GlobalConstant their values from preprocessor macros.
 * Each macro has its own #ifndef, so a build may set some and leave the rest to the fallbacks.
 * Since the macros are expanded only in these definitions, code that includes the header does not
 * depend on their values.
 */
#include "data/GlobalConstant.h"

// The build passes these in (src/CMakeLists.txt); the fallbacks keep a build without them usable.
#ifndef TALVORN_APP_URL
#define TALVORN_APP_URL "https://talvorn.app/"
#endif
#ifndef TALVORN_FAQ_URL
#define TALVORN_FAQ_URL "https://talvorn.app/help"
#endif
#ifndef TALVORN_REQUEST_URL
#define TALVORN_REQUEST_URL "https://talvorn.app/feature-request/"
#endif
#ifndef TALVORN_PRIVACY_POLICY_URL
#define TALVORN_PRIVACY_POLICY_URL "https://talvorn.app/privacy-policy/"
#endif
#ifndef TALVORN_USE_OF_SERVICE_URL
#define TALVORN_USE_OF_SERVICE_URL "https://talvorn.app/terms/"
#endif
#ifndef TALVORN_HOME_SCREEN_CALENDAR_URL
#define TALVORN_HOME_SCREEN_CALENDAR_URL "https://talvorn.app/widget/"
#endif
#ifndef TALVORN_APP_VERSION
#define TALVORN_APP_VERSION "0.0.0"
#endif

namespace Marrowgate::Data {

// Each macro must expand to a quoted string literal; the views own no text and rely on the
// literals lasting as long as the program.
const std::string_view GlobalConstant::APP_URL = TALVORN_APP_URL;
const std::string_view GlobalConstant::FAQ_URL = TALVORN_FAQ_URL;
const std::string_view GlobalConstant::REQUEST_URL = TALVORN_REQUEST_URL;
const std::string_view GlobalConstant::PRIVACY_POLICY_URL = TALVORN_PRIVACY_POLICY_URL;
const std::string_view GlobalConstant::USE_OF_SERVICE_URL = TALVORN_USE_OF_SERVICE_URL;
const std::string_view GlobalConstant::HOME_SCREEN_CALENDAR_URL = TALVORN_HOME_SCREEN_CALENDAR_URL;
const std::string_view GlobalConstant::APP_VERSION = TALVORN_APP_VERSION;

} // namespace Marrowgate::Data
