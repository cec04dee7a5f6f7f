/** Shapes shared by the list machinery. */
import type { ListFilter } from "../core/api/list-query";

export type { FilterOperator, ListFilter } from "../core/api/list-query";

/** Keys under which each list page keeps its display options. */
export const PAGE_KEYS = [
  "worksheets",
  "worksheets-board",
  "timelogs",
  "invoices",
  "products",
  "purchaseOrders",
  "suppliers",
  "customers",
] as const;

export type PageKey = (typeof PAGE_KEYS)[number];

/** Where a workboard card shows a property. */
export type CardLocation = "header" | "progress" | "body" | "avatar" | "footer" | "none";

export interface ColumnDefinition {
  key: string;
  /** Translation key; the page turns it into `label`. */
  labelKey: string;
  label?: string;
  defaultVisible: boolean;
  sortable: boolean;
  /** The field sent to the service when it differs from `key`. */
  sortField?: string;
  location?: CardLocation;
}

export type SortOrder = "asc" | "desc";

export interface SortConfig {
  field: string;
  order: SortOrder;
}

/** The group-by of a page without grouping. */
export const NO_GROUPING = "none";

export type FilterList = readonly ListFilter[];
