/**
 * The chips of the filter bar: one "<label> <operator> <value>" per filter of
 * the store, with the names of users and customers looked up where the filter
 * only holds their uuids.
 */
import { derived, readable, type Readable } from "svelte/store";
import { t } from "../core/i18n/i18n";
import { readAddressQuery } from "./address-bar";
import { customerNameStore, type CustomerNameCache } from "./customer-names";
import { ARCHIVED_FIELD, type FilterStore } from "./filters";
import type { ListFilter } from "./types";
import { userDataStore, type UserDirectory } from "./user-directory";

export const LOADING_TEXT = "Chargement...";

export interface FilterChip {
  filter: ListFilter;
  label: string;
  operator: string;
  value: string;
  /** "<label> <operator> <value>" */
  text: string;
}

export interface FilterChipsOptions {
  filterStore: FilterStore;
  /** Fields the page shows elsewhere (or not at all). */
  hiddenFields?: readonly string[];
  hideArchived?: boolean;
  /** Category id → name, for category filters. */
  categoryNames?: Readable<Readonly<Record<string, string>>>;
  users?: UserDirectory;
  customerNames?: CustomerNameCache;
  window?: Window;
}

export interface FilterChips extends Readable<FilterChip[]> {
  /** How many chips there are: the badge of the filter button on small screens. */
  count: Readable<number>;
  remove(chip: FilterChip): void;
}

/** Fields whose label is another field's. */
const LABEL_FIELDS: Readonly<Record<string, string>> = {
  userUuid: "technician",
  startTime: "period",
  customer: "customer",
  statusGroup: "statusGroup",
};

const USER_FIELDS = new Set(["technician", "userUuid"]);
const PERIOD_FIELDS = new Set(["issuedAt", "startTime"]);

type Translate = (key: string) => string;

interface Lookups {
  translate: Translate;
  userName: (uuid: string) => string;
  customerName: (uuid: string) => string;
  categoryName: (id: string) => string;
  worksheetNumber: string | null;
}

function values(value: ListFilter["value"]): string[] {
  return (Array.isArray(value) ? value : [value]).map(String);
}

function chipLabel(field: string, translate: Translate): string {
  if (field === "workorderUuid") return translate("timesheet.filter.workorder");
  return translate(`label.${LABEL_FIELDS[field] ?? field}`);
}

function chipValue({ field, value }: ListFilter, lookups: Lookups): string {
  const list = values(value);
  if (field === "workorderUuid") {
    return lookups.worksheetNumber
      ? `#${lookups.worksheetNumber}`
      : `#${(list[0] ?? "").slice(0, 8)}`;
  }
  if (USER_FIELDS.has(field)) return list.map(lookups.userName).join(", ");
  if (field === "customer") return list.map(lookups.customerName).join(", ");
  if (field === "category") return list.map(lookups.categoryName).join(", ");
  if (PERIOD_FIELDS.has(field) && list.length === 2) return `${list[0]} et ${list[1]}`;
  if (field === "status") return list.join(", ");
  if (Array.isArray(value))
    return list.map((item) => lookups.translate(`label.${item}`)).join(", ");
  return String(value);
}

export function createFilterChips(options: FilterChipsOptions): FilterChips {
  const {
    filterStore,
    hiddenFields = [],
    hideArchived = false,
    categoryNames = readable<Readonly<Record<string, string>>>({}),
    users = userDataStore,
    customerNames = customerNameStore,
    window: win = window,
  } = options;

  const shown = derived(filterStore, (filters) =>
    filters.filter(
      ({ field }) => !hiddenFields.includes(field) && !(hideArchived && field === ARCHIVED_FIELD),
    ),
  );

  const chips = derived(
    [shown, users, customerNames, categoryNames, t],
    ([filters, , names, categories, translate]) => {
      const lookups: Lookups = {
        translate,
        userName: (uuid) => users.fullName(uuid),
        customerName: (uuid) => {
          const name = names[uuid];
          if (!name) return uuid;
          return name.status === "loading" ? LOADING_TEXT : name.name;
        },
        categoryName: (id) => categories[id] ?? id,
        worksheetNumber: readAddressQuery(win).get("worksheetId"),
      };
      return filters.map((filter): FilterChip => {
        const label = chipLabel(filter.field, translate);
        const operator = translate(`operator.${filter.operator}`);
        const value = chipValue(filter, lookups);
        return { filter, label, operator, value, text: `${label} ${operator} ${value}` };
      });
    },
  );

  // While the chips are shown, the names their filters need are read.
  const withLookups: Readable<FilterChip[]> = {
    subscribe(run) {
      const stopLookups = shown.subscribe((filters) => {
        for (const { field, value } of filters) {
          if (field === "customer") values(value).forEach((uuid) => customerNames.request(uuid));
          if (USER_FIELDS.has(field)) users.ensureLoaded().catch(() => {});
        }
      });
      const stopChips = chips.subscribe(run);
      return () => {
        stopChips();
        stopLookups();
      };
    },
  };

  return {
    subscribe: withLookups.subscribe,
    count: derived(withLookups, (list) => list.length),
    remove: (chip) =>
      filterStore.update((filters) => filters.filter((filter) => filter !== chip.filter)),
  };
}
