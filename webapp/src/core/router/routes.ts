/**
 * The route table: which screen each address opens. Screens are loaded on first
 * use, one module per screen. Screens that are not built yet open a titled
 * placeholder, so that every address resolves.
 */
import type { Component } from "svelte";
import type { RouteEntry } from "./route-match";

export interface ScreenProps {
  params: Record<string, string>;
  /** Query of the address (the part after "?" in the fragment, or in the page address). */
  query: URLSearchParams;
  /** The screen's name, for placeholders. */
  screen: string;
  /** Translation key of a placeholder's title. */
  title?: string | undefined;
}

/** Screens that read none of the props are welcome too. */
export type ScreenModule = { default: Component<ScreenProps> | Component<Record<string, never>> };

export interface Route extends RouteEntry {
  /** The screen's name (`PageCustomerList`, `Signin`…). */
  screen: string;
  load: () => Promise<ScreenModule>;
  /** Translation key of the placeholder's title. */
  title?: string;
}

const UUID = "[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}";

const placeholder = (): Promise<ScreenModule> =>
  import("../frame/PagePlaceholder.svelte") as Promise<ScreenModule>;

function later(path: string, screen: string, title?: string): Route {
  return title ? { path, screen, load: placeholder, title } : { path, screen, load: placeholder };
}

export const ROUTES: readonly Route[] = [
  { path: "/signin", screen: "Signin", load: () => import("../session/screens/Signin.svelte") },
  { path: "/signup", screen: "SignUp", load: () => import("../session/screens/SignUp.svelte") },
  later("/dashboard", "PageDashboard", "nav.dashboard"),
  {
    path: "/verify-email",
    screen: "VerifyEmail",
    load: () => import("../session/screens/VerifyEmail.svelte"),
  },
  {
    path: "/lost-password",
    screen: "LostPassword",
    load: () => import("../session/screens/LostPassword.svelte"),
  },
  later("/", "PageWorkboard", "nav.workflow"),
  later("/index.html", "PageWorkboard", "nav.workflow"),
  later("/events", "PageEvents", "nav.events"),
  later("/users", "PageSettingUserList", "sidenav.link.users"),
  later("/services", "PageServiceList", "nav.service"),
  later("/products", "PageProductList", "nav.product"),
  later("/suppliers", "PageSupplierList", "nav.supplier"),
  later(`/purchase-orders/(?<purchaseOrderUuid>${UUID})/print`, "PagePurchaseOrderPrint"),
  later("/purchase-orders$", "PagePurchaseOrderList", "nav.purchaseOrder"),
  later("/worksheets", "PageWorksheetList", "nav.workorder"),
  later("/worksheets/print", "PageWorksheetPrint"),
  later(`/worksheets/(?<worksheetUuid>${UUID})`, "PageWorksheetSingle"),
  later(`/worksheets/(?<worksheetUuid>${UUID})/print`, "PageWorksheetPrint"),
  later("/equipments", "PageEquipmentList", "sidenav.link.equipment"),
  later(`/mechs/(?<uuid>${UUID})`, "MechSingle"),
  later("/timelogs", "PageTimeLogList", "nav.timesheet"),
  later("/timelogs/print", "PageTimeLogPrint"),
  {
    path: "/customers",
    screen: "PageCustomerList",
    load: () => import("../../customers/list/CustomerListPage.svelte"),
  },
  {
    path: `/customers/(?<customerUuid>${UUID})`,
    screen: "CustomerSingle",
    load: () => import("../../customers/page/CustomerPage.svelte"),
  },
  later("/invoices", "PageInvoiceList", "nav.invoice"),
  later("/invoices/print", "PageInvoicePrint"),
  later(`/invoices/(?<invoiceUuid>${UUID})/view`, "PageInvoiceView"),
  later(`/invoices/(?<invoiceUuid>${UUID})(?!/view|/print)`, "PageInvoiceSingle"),
  later("/book/(?<slug>[a-zA-Z0-9-]+)", "PageBookingView"),
  later(`/invoices/(?<invoiceUuid>${UUID})/print`, "PageInvoicePrint"),
  later("/settings", "Settings", "sidenav.link.settings"),
  later("/settings/support", "Support"),
  later("/settings/workorders", "SettingsWorkOrder", "sidenav.link.workorder"),
  later("/settings/workspace", "SettingsWorkspace", "sidenav.link.workspace"),
  later("/settings/api-tokens", "SettingsApiTokens", "sidenav.link.apiKey"),
  later("/settings/invoice", "SettingsInvoicing", "sidenav.link.invoice"),
  later("/settings/labor-times", "PageLaborTimeList", "sidenav.link.laborTimes"),
  later(
    "/settings/inspection-templates",
    "PageInspectionTemplateList",
    "sidenav.link.inspectionTemplates",
  ),
  later("/settings/users", "PageSettingUserList", "sidenav.link.users"),
  later(`/users/(?<userUuid>${UUID})`, "SettingAccountProfile", "sidenav.link.profile"),
  later("/settings/preferences", "SettingsPreferences", "sidenav.link.preferences"),
  later("/settings/language", "SettingsLanguageTime", "sidenav.link.languageAndDate"),
  later("/settings/account/profile", "SettingAccountProfile", "sidenav.link.profile"),
  later("/settings/tasks", "SettingsTasks", "sidenav.link.services"),
  later("/settings/equipment", "PageSettingVehicles", "sidenav.link.equipment"),
  later("/settings/pricing", "SettingsPricing", "sidenav.link.pricing"),
  later("/settings/scheduling", "SettingsScheduling"),
  later("/settings/payments", "SettingsPayments", "payment.online.page_title"),
  later("/settings/notifications/email", "SettingsNotificationsEmail"),
];
