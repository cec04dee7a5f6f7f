/**
 * The customer page's five tabs and the six items it puts in the contextual
 * navigation: one per tab (the summary shows the customer's initials) and "edit".
 */
import ClipboardList from "@lucide/svelte/icons/clipboard-list";
import FileText from "@lucide/svelte/icons/file-text";
import Receipt from "@lucide/svelte/icons/receipt";
import Truck from "@lucide/svelte/icons/truck";
import UserPen from "@lucide/svelte/icons/user-pen";
import type { ContextualAction } from "../../core/router/navigation";

export type CustomerTab = 1 | 2 | 3 | 4 | 5;

export interface TabDefinition {
  tab: CustomerTab;
  id: string;
  labelKey: string;
  /** Translation options of the label (the plural of a title). */
  labelOptions?: Record<string, unknown>;
  icon?: unknown;
}

export const CUSTOMER_TABS: readonly TabDefinition[] = [
  { tab: 1, id: "summary", labelKey: "customer.label.summary" },
  { tab: 2, id: "equipment", labelKey: "customer.label.unit", icon: Truck },
  { tab: 3, id: "worksheets", labelKey: "customer.label.worksheet", icon: ClipboardList },
  { tab: 4, id: "invoices", labelKey: "invoice.title", labelOptions: { count: 2 }, icon: Receipt },
  { tab: 5, id: "contracts", labelKey: "contract.title_other", icon: FileText },
];

type Translate = (key: string, params?: Record<string, unknown>) => string;

export interface ContextualSetup {
  current: CustomerTab;
  initials: string;
  translate: Translate;
  select: (tab: CustomerTab) => void;
  edit: () => void;
}

export function customerActions({
  current,
  initials,
  translate,
  select,
  edit,
}: ContextualSetup): ContextualAction[] {
  const tabs = CUSTOMER_TABS.map(({ tab, id, labelKey, labelOptions, icon }): ContextualAction => ({
    id,
    ...(tab === 1 ? { initials } : { icon }),
    tooltip: translate(labelKey, labelOptions),
    active: tab === current,
    onClick: () => select(tab),
  }));
  return [
    ...tabs,
    { id: "edit", icon: UserPen, tooltip: translate("customer.action.edit"), onClick: edit },
  ];
}
