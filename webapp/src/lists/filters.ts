/**
 * Filter stores: one application-wide list of filters per record list. Each
 * starts empty and lives as long as the application, so a list keeps its
 * filters across navigation.
 */
import { writable, type Writable } from "svelte/store";
import { z } from "zod";
import { FILTER_OPERATORS } from "../core/api/list-query";
import type { FilterList, ListFilter } from "./types";

export type FilterStore = Writable<ListFilter[]>;

export function createFilterStore(initial: ListFilter[] = []): FilterStore {
  return writable(initial);
}

export const worksheetListFilterStore = createFilterStore();
export const workboardFilterStore = createFilterStore();
export const timelogFilterStore = createFilterStore();
export const invoiceFilterStore = createFilterStore();
export const productFilterStore = createFilterStore();

const scalar = z.union([z.string(), z.number(), z.boolean()]);

export const filterSchema = z.object({
  field: z.string().min(1),
  operator: z.enum(FILTER_OPERATORS),
  value: z.union([scalar, z.array(scalar)]),
});

/** The list with `filter` in place of any filter on the same field. */
export function withFilter(filters: FilterList, filter: ListFilter): ListFilter[] {
  const index = filters.findIndex(({ field }) => field === filter.field);
  if (index < 0) return [...filters, filter];
  return filters.map((existing, position) => (position === index ? filter : existing));
}

export function withoutField(filters: FilterList, field: string): ListFilter[] {
  return filters.filter((filter) => filter.field !== field);
}

export function filterOn(filters: FilterList, field: string): ListFilter | undefined {
  return filters.find((filter) => filter.field === field);
}

/** field → value, leaving out filters without a value. */
export function filtersAsObject(filters: FilterList): Record<string, ListFilter["value"]> {
  const object: Record<string, ListFilter["value"]> = {};
  for (const { field, value } of filters) {
    if (value !== null && value !== undefined) object[field] = value;
  }
  return object;
}

/** The filter archived IS true that archive-aware lists add while archived records are shown. */
export const ARCHIVED_FIELD = "archived";
export const ARCHIVED_FILTER: ListFilter = { field: ARCHIVED_FIELD, operator: "IS", value: true };
