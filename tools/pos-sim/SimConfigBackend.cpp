#include "tools/pos-sim/SimConfigBackend.h"

#include <QDir>
#include <QFile>

namespace {

const char* const kFontDirectory = "/usr/share/fonts/opentype/inter";
const QStringList kFonts{QStringLiteral("Inter-Medium.otf"), QStringLiteral("Inter-SemiBold.otf"),
                         QStringLiteral("Inter-Bold.otf"), QStringLiteral("Inter-ExtraBold.otf")};

}  // namespace

Json SimConfigBackend::textStyle(const char* file, int size, double height) const {
  return Json{{"font_family", SimJson::str(baseUrl_ + QStringLiteral("/media/fonts/") + QLatin1String(file))},
              {"size", size},
              {"height", height}};
}

Json SimConfigBackend::document() const {
  const Json modern{{"small", textStyle("Inter-Medium.otf", 12, 1.25)},
                    {"small_2", textStyle("Inter-Medium.otf", 14, 1.07)},
                    {"medium", textStyle("Inter-SemiBold.otf", 20, 1.0)},
                    {"name", textStyle("Inter-Bold.otf", 42, 0.95)},
                    {"basic", textStyle("Inter-Bold.otf", 60, 0.83)},
                    {"big", textStyle("Inter-ExtraBold.otf", 100, 0.8)},
                    {"general", "#C62828"},
                    {"secondary", "#FFD54F"}};
  const Json design{{"preset", "modern"}, {"color_theme", "light"}, {"caps", true}, {"design_config_modern", modern}};
  const Json brand{{"name", "Пельменная на Покровке"}, {"company_name", "ООО «Покровка»"}, {"slug", "pokrovka"}};
  Json localizedBrand = brand;
  localizedBrand["config"] = Json::object();
  // The font downloader reads a top-level "brands" list of its own shape.
  Json brandWithFonts = brand;
  brandWithFonts["config"] = Json{{"design_config_modern", modern}};
  brandWithFonts["localizations"] = Json::array();
  return Json{
      {"general_config",
       Json{{"title", "Пельменная на Покровке"},
            {"slug", "pokrovka"},
            {"icon", ""},
            {"icon_background_color", "#C62828"},
            {"appstore_app_id", ""},
            {"google_play_app_id", ""},
            {"app_gallery_app_id", ""},
            {"intercom_app_id", ""},
            {"intercom_ios_api_key", ""},
            {"intercom_android_api_key", ""},
            {"deep_link_schema", "pokrovka://"},
            {"vendor_version", "1.0.0"},
            {"miniapp_auth_url", ""},
            {"config", design}}},
      {"localizations",
       Json::array({Json{{"name", "ru"},
                         {"server_url", SimJson::str(baseUrl_ + QLatin1Char('/'))},
                         {"config", Json::object()},
                         {"associated_domains", Json::array()},
                         {"brands", Json::array({localizedBrand})}}})},
      {"texts_model", Json{{"orderTitle", Json{{"ru", "Ваш заказ"}}}}},
      {"brands", Json::array({brandWithFonts})}};
}

void SimConfigBackend::install(SimHttpServer& server, const QString& baseUrl) {
  baseUrl_ = baseUrl;
  server.route(QHttpServerRequest::Method::Get, QStringLiteral("/api/v01/config-app/([^/]+)/"), QStringLiteral("config"),
               [this](const SimHttpRequest& request, SimReply reply) {
                 if (QString::fromUtf8(request.header("Authorization")) != settings_.configBackendKey)
                   return reply(SimHttpResponse::json(401, Json{{"detail", "Invalid token."}}));
                 if (request.captures.value(0) != settings_.configId)
                   return reply(SimHttpResponse::json(404, Json{{"detail", "Not found."}}));
                 reply(SimHttpResponse::json(200, document()));
               });
  server.route(QHttpServerRequest::Method::Get, QStringLiteral("/media/fonts/([A-Za-z0-9-]+\\.otf)"), QString(),
               [](const SimHttpRequest& request, SimReply reply) {
                 const QString name = request.captures.value(0);
                 QFile file(QDir(QLatin1String(kFontDirectory)).filePath(name));
                 if (!kFonts.contains(name) || !file.open(QIODevice::ReadOnly))
                   return reply(SimHttpResponse::json(404, Json{{"detail", "Not found."}}));
                 SimHttpResponse response;
                 response.contentType = "font/otf";
                 response.body = file.readAll();
                 reply(response);
               });
}
