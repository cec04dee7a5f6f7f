/** The items of the main and settings navigation, in display order. */
import CalendarDays from "@lucide/svelte/icons/calendar-days";
import ClipboardList from "@lucide/svelte/icons/clipboard-list";
import Clock from "@lucide/svelte/icons/clock";
import Columns3 from "@lucide/svelte/icons/columns-3";
import LayoutDashboard from "@lucide/svelte/icons/layout-dashboard";
import Package from "@lucide/svelte/icons/package";
import Receipt from "@lucide/svelte/icons/receipt";
import ShoppingCart from "@lucide/svelte/icons/shopping-cart";
import Truck from "@lucide/svelte/icons/truck";
import Users from "@lucide/svelte/icons/users";
import Wrench from "@lucide/svelte/icons/wrench";
import type { Component } from "svelte";

export interface NavItem {
  /** Translation key of the label, or the label itself when `fixed`. */
  label: string;
  fixed?: boolean;
  path: string;
  icon?: Component<{ size?: number | string; class?: string }>;
}

export const MAIN_NAV: readonly NavItem[] = [
  { label: "nav.dashboard", path: "/dashboard", icon: LayoutDashboard },
  { label: "nav.workflow", path: "/", icon: Columns3 },
  { label: "nav.workorder", path: "/worksheets", icon: ClipboardList },
  { label: "nav.customer", path: "/customers", icon: Users },
  { label: "nav.events", path: "/events", icon: CalendarDays },
  { label: "nav.invoice", path: "/invoices", icon: Receipt },
  { label: "nav.timesheet", path: "/timelogs", icon: Clock },
  { label: "nav.service", path: "/services", icon: Wrench },
  { label: "nav.product", path: "/products", icon: Package },
  { label: "nav.supplier", path: "/suppliers", icon: Truck },
  { label: "nav.purchaseOrder", path: "/purchase-orders", icon: ShoppingCart },
];

/** How many items the bottom bar of narrow windows shows; the rest go in its "more" menu. */
export const BOTTOM_BAR_ITEMS = 4;

export interface NavGroup {
  /** Translation key of the title, the title itself when `fixed`, or none. */
  title?: string;
  fixed?: boolean;
  items: readonly NavItem[];
}

export const SETTINGS_NAV: readonly NavGroup[] = [
  {
    items: [
      { label: "sidenav.link.profile", path: "/settings/account/profile" },
      { label: "sidenav.link.preferences", path: "/settings/preferences" },
      { label: "Notifications", fixed: true, path: "/settings/notifications/email" },
    ],
  },
  {
    title: "Boltwise",
    fixed: true,
    items: [{ label: "sidenav.link.apiKey", path: "/settings/api-tokens" }],
  },
  {
    title: "sidenav.group.administration",
    items: [
      { label: "sidenav.link.workspace", path: "/settings/workspace" },
      { label: "sidenav.link.languageAndDate", path: "/settings/language" },
      { label: "sidenav.link.users", path: "/settings/users" },
      { label: "sidenav.link.invoice", path: "/settings/invoice" },
      { label: "payment.online.page_title", path: "/settings/payments" },
      { label: "sidenav.link.equipment", path: "/settings/equipment" },
      { label: "sidenav.link.workorder", path: "/settings/workorders" },
      { label: "sidenav.link.pricing", path: "/settings/pricing" },
      { label: "sidenav.link.services", path: "/settings/tasks" },
      { label: "sidenav.link.laborTimes", path: "/settings/labor-times" },
      { label: "sidenav.link.inspectionTemplates", path: "/settings/inspection-templates" },
      { label: "Planification", fixed: true, path: "/settings/scheduling" },
    ],
  },
];

/** "/" is active only on the home path; other items on any path under theirs. */
export function isActive(itemPath: string, currentPath: string): boolean {
  if (itemPath === "/") return currentPath === "/" || currentPath === "";
  return currentPath.startsWith(itemPath);
}
