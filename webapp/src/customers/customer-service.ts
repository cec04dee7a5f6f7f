/**
 * The customer calls of the list page and the pickers. Reading, saving and
 * deleting one customer is the record object's job (`CustomerObj`).
 */
import { listQueryString, type ListEnvelope } from "../core/api/list-query";
import { api } from "../core/api/request";
import { digitsOf } from "../records/formatters";
import { requireUuid } from "../records/objects/require-uuid";
import type { Address } from "../records/schemas/address";
import type { Customer } from "../records/schemas/customer";
import type { FilterList, ListFilter, SortConfig } from "../lists/types";

export const CUSTOMER_PAGE_SIZE = 30;

const UUID_REQUIRED = "Customer UUID is required";

export interface CustomerListRequest {
  page: number;
  sort?: SortConfig | null;
  filters?: FilterList;
}

function firstValue(value: ListFilter["value"]): string {
  return String((Array.isArray(value) ? value[0] : value) ?? "");
}

function listValues(value: ListFilter["value"]): string[] {
  return (Array.isArray(value) ? value : [value]).map(String).filter((item) => item !== "");
}

/**
 * One customer-list filter as the service reads it. The mobile filter always
 * matches the end of the number, whatever operator a saved view or link gave it;
 * "individual" also takes the customers without a type, which the list shows as
 * individuals. Filters without a value are left out.
 */
function serviceFilter(filter: ListFilter): ListFilter | null {
  if (filter.field === "mobile") {
    const digits = digitsOf(firstValue(filter.value));
    return digits ? { field: "mobile", operator: "ENDS_WITH", value: digits } : null;
  }
  if (filter.field === "type" && (filter.operator === "IS" || filter.operator === "IN")) {
    const types = listValues(filter.value);
    if (types.length === 0 || (types.includes("BUSINESS") && types.includes("INDIVIDUAL")))
      return null;
    if (types.includes("INDIVIDUAL"))
      return { field: "type", operator: "IS_NOT", value: "BUSINESS" };
    return { field: "type", operator: "IS", value: types };
  }
  return listValues(filter.value).length > 0 ? filter : null;
}

/** The address of one page of the customer list. */
export function customerListPath({ page, sort, filters = [] }: CustomerListRequest): string {
  const query = listQueryString({
    page,
    limit: CUSTOMER_PAGE_SIZE,
    ...(sort ? { sort: sort.field, order: sort.order } : {}),
    filters: filters.flatMap((filter) => serviceFilter(filter) ?? []),
  });
  return `/customers?${query}`;
}

export async function listCustomers(
  request: CustomerListRequest,
  signal?: AbortSignal,
): Promise<ListEnvelope<Customer>> {
  const { data } = await api.get<ListEnvelope<Customer>>(
    customerListPath(request),
    undefined,
    signal ? { signal } : {},
  );
  return data;
}

/** Every customer of the workspace, for pickers. */
export async function allCustomers(): Promise<Customer[]> {
  const { data } = await api.get<ListEnvelope<Customer>>("/customers");
  return data.items;
}

export async function customerAddresses(uuid: string | null | undefined): Promise<Address[]> {
  const path = `/customers/${encodeURIComponent(requireUuid(uuid, UUID_REQUIRED))}/addresses`;
  const { data } = await api.get<Address[]>(path);
  return Array.isArray(data) ? data : [];
}
