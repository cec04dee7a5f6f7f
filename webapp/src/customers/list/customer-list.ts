/**
 * The customer list's set-up for the list machinery (columns, filter store,
 * address-bar parameters) and what one row shows.
 */
import { writable, type Readable } from "svelte/store";
import type { ListEnvelope } from "../../core/api/list-query";
import { filterOn, createFilterStore, withFilter, withoutField } from "../../lists/filters";
import type { UrlMapping } from "../../lists/list-page-controller";
import type { SavedFiltersKey } from "../../lists/saved-filters";
import type { ColumnDefinition, FilterList, ListFilter, PageKey } from "../../lists/types";
import type { Customer } from "../../records/schemas/customer";
import { digitsOf } from "../../records/formatters";
import { displayPhone } from "../phone-display";

export const CUSTOMER_PAGE_KEY: PageKey = "customers";
export const CUSTOMER_LIST_FILTERS_KEY: SavedFiltersKey = "customerListFilters";

/** The customer list's filters, kept while the application runs. */
export const customerListFilterStore = createFilterStore();

export const CUSTOMER_COLUMNS: readonly ColumnDefinition[] = [
  { key: "company", labelKey: "label.company", defaultVisible: true, sortable: false },
  {
    key: "fullname",
    labelKey: "customer.label.responsable",
    defaultVisible: true,
    sortable: true,
  },
  { key: "mobile", labelKey: "label.mobile", defaultVisible: true, sortable: true },
  { key: "type", labelKey: "label.type", defaultVisible: true, sortable: true },
];

export const CUSTOMER_TYPES = ["BUSINESS", "INDIVIDUAL"] as const;
export type CustomerType = (typeof CUSTOMER_TYPES)[number];

export const CUSTOMER_URL_MAPPINGS: readonly UrlMapping[] = [
  {
    param: "mobile",
    field: "mobile",
    parse: (value) => ({ field: "mobile", operator: "ENDS_WITH", value: digitsOf(value) }),
  },
  {
    param: "type",
    field: "type",
    parse: (value) => ({
      field: "type",
      operator: "IS",
      value: value
        .split(",")
        .filter((type) => (CUSTOMER_TYPES as readonly string[]).includes(type)),
    }),
  },
];

/** The digits the mobile filter holds, "" without one. */
export function mobileDigits(filters: FilterList): string {
  const value = filterOn(filters, "mobile")?.value;
  return digitsOf(String((Array.isArray(value) ? value[0] : value) ?? ""));
}

/** The filters with the mobile filter set to the digits of `text`, or removed without digits. */
export function withMobileDigits(filters: FilterList, text: string): ListFilter[] {
  const digits = digitsOf(text);
  return digits
    ? withFilter(filters, { field: "mobile", operator: "ENDS_WITH", value: digits })
    : withoutField(filters, "mobile");
}

/** The single type the type filter asks for, or "" for any type. */
export function chosenType(filters: FilterList): CustomerType | "" {
  const value = filterOn(filters, "type")?.value;
  const types = (Array.isArray(value) ? value : [value]).filter((type): type is CustomerType =>
    (CUSTOMER_TYPES as readonly unknown[]).includes(type),
  );
  return types.length === 1 ? (types[0] ?? "") : "";
}

export function withType(filters: FilterList, type: CustomerType | ""): ListFilter[] {
  return type
    ? withFilter(filters, { field: "type", operator: "IS", value: [type] })
    : withoutField(filters, "type");
}

export const NO_COMPANY = "n/a";

export interface CustomerRow {
  uuid: string;
  company: string;
  fullname: string;
  mobile: string;
  type: CustomerType;
}

/** One table row: the first address's name as company, the mobile as it is shown. */
export function customerRow(customer: Customer): CustomerRow {
  const first = customer.addresses?.[0] ?? customer.address;
  return {
    uuid: customer.uuid ?? "",
    company: first?.name?.trim() || NO_COMPANY,
    fullname: customer.fullname,
    mobile: displayPhone(customer.mobile),
    type: customer.type === "BUSINESS" ? "BUSINESS" : "INDIVIDUAL",
  };
}

export interface CustomerPage {
  rows: CustomerRow[];
  total: number;
  page: number;
  totalPages: number;
}

export interface CustomerPageLoader extends Readable<CustomerPage | null> {
  /** Loads a page; an answer that arrives after a newer request's is dropped. */
  load(read: () => Promise<ListEnvelope<Customer>>): Promise<void>;
}

export function createCustomerPageLoader(): CustomerPageLoader {
  const shown = writable<CustomerPage | null>(null);
  let latest = 0;
  return {
    subscribe: shown.subscribe,
    async load(read) {
      const ticket = ++latest;
      const answer = await read();
      if (ticket !== latest) return;
      shown.set({
        rows: answer.items.map(customerRow),
        total: answer.total,
        page: answer.page,
        totalPages: answer.totalPages,
      });
    },
  };
}
