/**
 * Query text of a list call: `page` (from 1), `limit`, `sort` with `order` (only
 * together), and filters written field=OPERATOR=value.
 */

export const FILTER_OPERATORS = [
  "IS",
  "IS_NOT",
  "EQUALS",
  "NOT_EQUALS",
  "CONTAINS",
  "NOT_CONTAINS",
  "ENDS_WITH",
  "GREATER_THAN",
  "LESS_THAN",
  "BETWEEN",
  "IN",
  "NOT_IN",
  "BEFORE",
] as const;

export type FilterOperator = (typeof FILTER_OPERATORS)[number];

type FilterScalar = string | number | boolean;

export interface ListFilter {
  field: string;
  operator: FilterOperator;
  /** A list is sent joined by commas (IN, NOT_IN, BETWEEN). */
  value: FilterScalar | readonly FilterScalar[];
}

export type SortOrder = "ASC" | "DESC" | "asc" | "desc";

export interface ListQuery {
  filters?: readonly ListFilter[];
  page?: number;
  limit?: number;
  sort?: string;
  order?: SortOrder;
}

/** The envelope most lists answer with. */
export interface ListEnvelope<T> {
  items: T[];
  total: number;
  page: number;
  totalPages: number;
  limit?: number;
}

export const DEFAULT_PAGE_SIZE = 30;

function filterValue(value: ListFilter["value"]): string {
  const parts = Array.isArray(value) ? value : [value as FilterScalar];
  return parts.map((part) => encodeURIComponent(String(part))).join(",");
}

export function listQueryString({
  filters = [],
  page = 1,
  limit = DEFAULT_PAGE_SIZE,
  sort,
  order,
}: ListQuery = {}): string {
  const items = [`page=${page}`, `limit=${limit}`];
  if (sort) {
    items.push(`sort=${encodeURIComponent(sort)}`);
    if (order) items.push(`order=${order}`);
  }
  for (const { field, operator, value } of filters) {
    items.push(`${encodeURIComponent(field)}=${operator}=${filterValue(value)}`);
  }
  return items.join("&");
}
