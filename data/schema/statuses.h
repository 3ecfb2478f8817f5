#pragma once
// Status codes and their captions, as every screen shows them.  A code without
// a caption shows as an empty text.
#include <QString>

namespace status {

// Request line (mnf_app.app_spec.state): 0 "Оформление" ... 5 "Отгружено".
QString lineCaption(int code);
// SQL expression giving the line caption of an integer expression.
QString lineCaptionSql(const QString &expr);
// Request header (mnf_app.app_doc.state): 0 "Оформление", 1 "Отгружено".
QString headerCaption(int code);

// Shipment document (stk_stocks.stock_out.state) and shipment line
// (stk_stocks.spec_out.so_state): 0 "Отгрузка", 1 "Отгружено".
QString shipmentCaption(int code);
// SQL expression giving the shipment caption of an integer expression.
QString shipmentCaptionSql(const QString &expr);

// Purchase request (stk_purchase.purchase_doc.state): 0 "Оформление",
// 1 "Закупка", 2 "Готово".
QString purchaseCaption(int code);
QString purchaseCaptionSql(const QString &expr);
// Purchase line (stk_purchase.purchase_spec.state): 0 "Оформление",
// 1 "Закупка", every other code "На складе".
QString purchaseLineCaption(int code);
QString purchaseLineCaptionSql(const QString &expr);

} // namespace status
