/**
 * The controller of one list page: sort, columns (order and visibility),
 * archived switch, grouping and collapsed groups, kept in step with the saved
 * display options, the page's filter store, local storage and the address bar.
 *
 * Created once per page; the page calls `initialise()` when it is mounted and
 * the returned clean-up when it leaves.
 */
import { derived, get, readable, writable, type Readable, type Writable } from "svelte/store";
import { translate, t } from "../core/i18n/i18n";
import { toast } from "../core/notifications/notifications";
import { URL_CHANGE_EVENT } from "../core/router/navigation";
import { deepEqual } from "../records/deep-equal";
import { readAddressPath, readAddressQuery, replaceAddressQuery } from "./address-bar";
import {
  displayOptions as appDisplayOptions,
  type DisplayOptionsStore,
  type SavedDisplayOptions,
} from "./display-options";
import {
  ARCHIVED_FIELD,
  ARCHIVED_FILTER,
  filterOn,
  filtersAsObject,
  withFilter,
  withoutField,
  type FilterStore,
} from "./filters";
import { readSavedFilters, writeSavedFilters, type SavedFiltersKey } from "./saved-filters";
import {
  NO_GROUPING,
  type ColumnDefinition,
  type FilterList,
  type ListFilter,
  type PageKey,
  type SortConfig,
  type SortOrder,
} from "./types";

/** How one query parameter of the address bar maps to a filter. */
export interface UrlMapping {
  param: string;
  field: string;
  parse(value: string, params: URLSearchParams): ListFilter;
  /** The group-by whose group named by the parameter opens first. */
  groupByField?: string;
}

export interface ListPageOptions {
  pageKey: PageKey;
  defaultColumns: readonly ColumnDefinition[];
  supportsArchived?: boolean;
  supportsGrouping?: boolean;
  filterStore?: FilterStore;
  savedFiltersKey?: SavedFiltersKey;
  urlMappings?: readonly UrlMapping[];
  /** "properties" for the workboard's card properties: visible keys saved as `visibleProperties`, no order. */
  mode?: "columns" | "properties";
  displayOptions?: DisplayOptionsStore;
  window?: Window;
}

export interface SortableColumn {
  /** The field sent to the service. */
  key: string;
  label: string;
  originalKey: string;
}

/** Query parameters that carry display options rather than filters. */
const DISPLAY_PARAMS = ["sort", "order", "groupBy", "visibleColumns"] as const;

const SCALAR_TYPES = new Set(["string", "number", "boolean"]);

function hasValue(value: ListFilter["value"] | null | undefined): boolean {
  if (value === null || value === undefined || value === "") return false;
  return !Array.isArray(value) || value.length > 0;
}

function parameterText(value: ListFilter["value"]): string {
  return Array.isArray(value) ? value.join(",") : String(value);
}

function parseJson(text: string): unknown {
  try {
    return JSON.parse(text);
  } catch {
    return undefined;
  }
}

function isSortOrder(value: string | null): value is SortOrder {
  return value === "asc" || value === "desc";
}

/** The `filters` parameter: one "IS" filter per entry with a value, single values wrapped. */
function filtersFromObject(text: string): ListFilter[] | null {
  const parsed = parseJson(text);
  if (typeof parsed !== "object" || parsed === null || Array.isArray(parsed)) return null;
  const filters: ListFilter[] = [];
  for (const [field, value] of Object.entries(parsed as Record<string, unknown>)) {
    if (value === null || value === undefined) continue;
    const values: unknown[] = Array.isArray(value) ? value : [value];
    if (!values.every((item) => SCALAR_TYPES.has(typeof item))) continue;
    filters.push({ field, operator: "IS", value: values as ListFilter["value"] });
  }
  return filters;
}

/** Saved order of the current definitions; columns added since are appended. */
function orderedColumns(
  defaults: readonly ColumnDefinition[],
  saved: readonly { key: string }[] | undefined,
): ColumnDefinition[] {
  if (!saved || saved.length === 0) return [...defaults];
  const byKey = new Map(defaults.map((column) => [column.key, column]));
  const ordered = saved.flatMap(({ key }) => byKey.get(key) ?? []);
  const placed = new Set(ordered.map(({ key }) => key));
  return [...ordered, ...defaults.filter(({ key }) => !placed.has(key))];
}

export class ListPageController {
  readonly pageKey: PageKey;
  readonly sortConfig: Readable<SortConfig | null>;
  readonly availableColumns: Readable<ColumnDefinition[]>;
  readonly visibleColumns: Readable<ReadonlySet<string>>;
  readonly showArchived: Readable<boolean>;
  readonly groupBy: Readable<string>;
  readonly collapsedGroups: Readable<ReadonlySet<string>>;
  /** The group the address bar asked to open first. */
  readonly initialOpenGroupKey: Readable<string | null>;
  readonly sortableColumns: Readable<SortableColumn[]>;

  private readonly options: Required<
    Pick<ListPageOptions, "supportsArchived" | "supportsGrouping" | "mode" | "urlMappings">
  > &
    ListPageOptions;
  private readonly display: DisplayOptionsStore;
  private readonly win: Window;
  private readonly sort = writable<SortConfig | null>(null);
  private readonly columns: Writable<ColumnDefinition[]>;
  private readonly visible: Writable<ReadonlySet<string>>;
  private readonly archived = writable(false);
  private readonly grouping = writable<string>(NO_GROUPING);
  private readonly collapsed = writable<ReadonlySet<string>>(new Set());
  private readonly openFirst = writable<string | null>(null);
  private readonly stops: (() => void)[] = [];
  /** The filters the address bar gave, until the user changes them; they are not saved meanwhile. */
  private filtersFromAddress: FilterList | null = null;
  private mirroring = false;
  private lastQuery = "";

  constructor(options: ListPageOptions) {
    this.options = {
      supportsArchived: false,
      supportsGrouping: false,
      mode: "columns",
      urlMappings: [],
      ...options,
    };
    this.pageKey = options.pageKey;
    this.display = options.displayOptions ?? appDisplayOptions;
    this.win = options.window ?? window;
    this.columns = writable([...options.defaultColumns]);
    this.visible = writable(this.defaultVisible());

    this.sortConfig = { subscribe: this.sort.subscribe };
    this.availableColumns = { subscribe: this.columns.subscribe };
    this.visibleColumns = { subscribe: this.visible.subscribe };
    this.showArchived = { subscribe: this.archived.subscribe };
    this.groupBy = { subscribe: this.grouping.subscribe };
    this.collapsedGroups = { subscribe: this.collapsed.subscribe };
    this.initialOpenGroupKey = { subscribe: this.openFirst.subscribe };
    this.sortableColumns = derived([this.columns, t], ([columns, translateKey]) =>
      columns
        .filter((column) => column.sortable)
        .map((column) => ({
          key: column.sortField ?? column.key,
          label: column.label ?? translateKey(column.labelKey),
          originalKey: column.key,
        })),
    );

    this.applySavedOptions();
    const { filterStore, savedFiltersKey } = this.options;
    if (filterStore && savedFiltersKey) {
      const saved = readSavedFilters(savedFiltersKey);
      if (saved.length > 0) filterStore.set(this.withArchivedFilter(saved));
    }
    this.keepInStep();
  }

  /** Whether the page has the "Show Archived" switch. */
  get supportsArchived(): boolean {
    return this.options.supportsArchived;
  }

  // ── Operations ────────────────────────────────────────────────────────────

  /** An empty field or no order clears the sort (the service's own order). */
  setSort(field: string | null | undefined, order: SortOrder | null | undefined): void {
    if (!field || !order) {
      this.sort.set(null);
      return;
    }
    const next = { field, order };
    if (!deepEqual(get(this.sort), next)) this.sort.set(next);
  }

  moveColumn(from: number, to: number): void {
    this.columns.update((columns) => {
      if (from < 0 || from >= columns.length || to < 0 || to >= columns.length) return columns;
      const next = [...columns];
      const [moved] = next.splice(from, 1);
      if (moved) next.splice(to, 0, moved);
      return next;
    });
  }

  toggleColumn(key: string): void {
    this.visible.update((keys) => {
      const next = new Set(keys);
      if (!next.delete(key)) next.add(key);
      return next;
    });
  }

  setGroupBy(key: string): void {
    this.grouping.set(key);
    this.collapsed.set(new Set());
    this.openFirst.set(null);
  }

  toggleGroup(key: string): void {
    this.collapsed.update((keys) => {
      const next = new Set(keys);
      if (!next.delete(key)) next.add(key);
      return next;
    });
  }

  /** The groups the user has closed, as the grouped list reports them. */
  setCollapsedGroups(keys: Iterable<string>): void {
    this.collapsed.set(new Set(keys));
  }

  setShowArchived(on: boolean): void {
    this.archived.set(on);
    this.options.filterStore?.update((filters) =>
      on ? withFilter(filters, ARCHIVED_FILTER) : withoutField(filters, ARCHIVED_FIELD),
    );
  }

  /** Keeps the current options for this user and page. */
  save(): void {
    const { supportsArchived, supportsGrouping, mode } = this.options;
    const visible = [...get(this.visible)];
    const options: SavedDisplayOptions = {
      sortConfig: get(this.sort),
      ...(mode === "properties" ? { visibleProperties: visible } : { visibleColumns: visible }),
      ...(mode === "columns" ? { columnOrder: get(this.columns) } : {}),
      ...(supportsArchived ? { showArchived: get(this.archived) } : {}),
      ...(supportsGrouping
        ? { groupBy: get(this.grouping) || NO_GROUPING, collapsedGroups: [...get(this.collapsed)] }
        : {}),
    };
    this.display.save(this.pageKey, options);
    toast({ type: "success", message: translate("success.saved") });
  }

  /** Forgets the saved options and shows the defaults. */
  reset(): void {
    this.display.reset(this.pageKey);
    this.sort.set(null);
    this.columns.set([...this.options.defaultColumns]);
    this.visible.set(this.defaultVisible());
    if (this.options.supportsArchived) this.setShowArchived(false);
    this.grouping.set(NO_GROUPING);
    this.collapsed.set(new Set());
  }

  // ── Address bar ───────────────────────────────────────────────────────────

  /** Reads the address bar and follows it while the page is shown; returns the clean-up. */
  initialise(): () => void {
    const path = readAddressPath(this.win);
    const apply = (): void => {
      const query = readAddressQuery(this.win);
      this.lastQuery = query.toString();
      this.applyAddressDisplay(query);
      this.applyAddressFilters(query);
    };
    const onAddressChange = (): void => {
      // A change that leaves this page is the next page's business.
      if (readAddressPath(this.win) !== path) return;
      if (readAddressQuery(this.win).toString() !== this.lastQuery) apply();
    };

    this.mirroring = this.options.urlMappings.length > 0;
    apply();
    this.mirrorFilters(this.currentFilters());
    this.win.addEventListener("popstate", onAddressChange);
    this.win.addEventListener(URL_CHANGE_EVENT, onAddressChange);

    return () => {
      this.win.removeEventListener("popstate", onAddressChange);
      this.win.removeEventListener(URL_CHANGE_EVENT, onAddressChange);
      this.mirroring = false;
      if (readAddressPath(this.win) === path) this.removeMappedParams();
      this.destroy();
    };
  }

  /** Stops following the stores (the clean-up of `initialise` does it too). */
  destroy(): void {
    for (const stop of this.stops.splice(0)) stop();
  }

  // ── Internals ─────────────────────────────────────────────────────────────

  private defaultVisible(): Set<string> {
    return new Set(
      this.options.defaultColumns.filter((column) => column.defaultVisible).map(({ key }) => key),
    );
  }

  private currentFilters(): ListFilter[] {
    const store = this.options.filterStore;
    return store ? get(store) : [];
  }

  private withArchivedFilter(filters: ListFilter[]): ListFilter[] {
    return get(this.archived) ? withFilter(filters, ARCHIVED_FILTER) : filters;
  }

  private applySavedOptions(): void {
    const { supportsArchived, supportsGrouping, mode, defaultColumns, filterStore } = this.options;
    const saved = this.display.load(this.pageKey);
    this.sort.set(saved?.sortConfig ?? null);
    this.columns.set(
      mode === "columns" ? orderedColumns(defaultColumns, saved?.columnOrder) : [...defaultColumns],
    );
    const visible = mode === "properties" ? saved?.visibleProperties : saved?.visibleColumns;
    this.visible.set(visible ? new Set(visible) : this.defaultVisible());
    if (supportsArchived) {
      const showArchived = saved?.showArchived ?? false;
      this.archived.set(showArchived);
      if (showArchived) filterStore?.update((filters) => withFilter(filters, ARCHIVED_FILTER));
    }
    if (supportsGrouping) {
      this.grouping.set(saved?.groupBy ?? NO_GROUPING);
      this.collapsed.set(new Set(saved?.collapsedGroups ?? []));
    }
  }

  /** Display options from the address bar win over saved ones; without any, the saved ones apply. */
  private applyAddressDisplay(query: URLSearchParams): void {
    if (!DISPLAY_PARAMS.some((param) => query.has(param))) {
      this.applySavedOptions();
      return;
    }
    const field = query.get("sort");
    const order = query.get("order");
    this.sort.set(field && isSortOrder(order) ? { field, order } : null);
    this.columns.set([...this.options.defaultColumns]);
    const visible = parseJson(query.get("visibleColumns") ?? "");
    const keys =
      Array.isArray(visible) && visible.every((key) => typeof key === "string")
        ? new Set(visible as string[])
        : this.defaultVisible();
    this.visible.set(keys);
    if (this.options.supportsGrouping) {
      this.grouping.set(query.get("groupBy") || NO_GROUPING);
      this.collapsed.set(new Set());
    }
  }

  private applyAddressFilters(query: URLSearchParams): void {
    const { filterStore, savedFiltersKey, urlMappings, supportsArchived } = this.options;
    if (!filterStore) return;

    const filtersParam = query.get("filters");
    const fromObject = filtersParam === null ? null : filtersFromObject(filtersParam);
    if (fromObject) {
      this.takeFiltersFromAddress(filterStore, fromObject);
      return;
    }

    let filters: ListFilter[] = [];
    let present = false;
    for (const mapping of urlMappings) {
      const value = query.get(mapping.param);
      if (value === null) continue;
      present = true;
      filters = withFilter(filters, mapping.parse(value, query));
      if (mapping.groupByField && mapping.groupByField === get(this.grouping)) {
        this.openFirst.set(value);
      }
    }
    // Saved views carry the switch as "showArchived"; links from other pages as "archived".
    if (
      supportsArchived &&
      (query.get("archived") === "true" || query.get("showArchived") === "true")
    ) {
      this.archived.set(true);
      if (!filterOn(filters, ARCHIVED_FIELD)) filters = withFilter(filters, ARCHIVED_FILTER);
      present = true;
    }

    if (present) {
      this.takeFiltersFromAddress(filterStore, filters);
    } else if (savedFiltersKey) {
      this.filtersFromAddress = null;
      filterStore.set(this.withArchivedFilter(readSavedFilters(savedFiltersKey)));
    }
  }

  private takeFiltersFromAddress(store: FilterStore, filters: ListFilter[]): void {
    this.filtersFromAddress = filters;
    store.set(filters);
  }

  private keepInStep(): void {
    const { filterStore } = this.options;
    const filters: Readable<ListFilter[]> = filterStore ?? readable([]);
    const state = derived(
      [
        this.sort,
        this.columns,
        this.visible,
        this.archived,
        this.grouping,
        this.collapsed,
        filters,
      ],
      ([sortConfig, columns, visible, showArchived, groupBy, collapsed, list]) => ({
        sortConfig,
        visibleColumns: [...visible],
        columnOrder: columns,
        showArchived,
        groupBy,
        collapsedGroups: [...collapsed],
        filters: filtersAsObject(list),
      }),
    );
    this.stops.push(state.subscribe((current) => this.display.syncCurrent(this.pageKey, current)));

    if (!filterStore) return;
    let first = true;
    this.stops.push(
      filterStore.subscribe((list) => {
        if (first) {
          first = false;
          return;
        }
        this.persistFilters(list);
        this.mirrorFilters(list);
      }),
    );
  }

  private persistFilters(filters: FilterList): void {
    const key = this.options.savedFiltersKey;
    if (!key) return;
    if (this.filtersFromAddress) {
      if (deepEqual(filters, this.filtersFromAddress)) return;
      this.filtersFromAddress = null;
    }
    writeSavedFilters(key, filters);
  }

  private mirrorFilters(filters: FilterList): void {
    if (!this.mirroring) return;
    const query = readAddressQuery(this.win);
    let changed = false;
    for (const { param, field } of this.options.urlMappings) {
      const filter = filterOn(filters, field);
      if (filter && hasValue(filter.value)) {
        const text = parameterText(filter.value);
        if (query.get(param) !== text) {
          query.set(param, text);
          changed = true;
        }
      } else if (query.has(param)) {
        query.delete(param);
        changed = true;
      }
    }
    if (!changed) return;
    replaceAddressQuery(this.win, query);
    this.lastQuery = query.toString();
  }

  private removeMappedParams(): void {
    const query = readAddressQuery(this.win);
    const mapped = this.options.urlMappings.filter(({ param }) => query.has(param));
    if (mapped.length === 0) return;
    for (const { param } of mapped) query.delete(param);
    replaceAddressQuery(this.win, query);
  }
}
