/**
 * A list shown in groups (by status, by status group…): which groups are shown,
 * which are open, and one `GroupSection` per group that follows the list's
 * filters and sort.
 */
import { derived, get, writable, type Readable } from "svelte/store";
import { DEFAULT_PAGE_SIZE } from "../core/api/list-query";
import { filterOn, type FilterStore } from "./filters";
import { GroupSection, type ListGroup, type PageFetcher } from "./group-section";
import type { FilterList, SortConfig } from "./types";

/** With a filter on the group-by's field holding a non-empty list, only the groups it names. */
export function shownGroups(
  groups: readonly ListGroup[],
  filters: FilterList,
  groupField: string,
): ListGroup[] {
  const value = filterOn(filters, groupField)?.value;
  if (!Array.isArray(value) || value.length === 0) return [...groups];
  const wanted = new Set(value.map(String));
  return groups.filter((group) => {
    const groupValues = Array.isArray(group.filter.value)
      ? group.filter.value
      : [group.filter.value];
    return wanted.has(group.key) || groupValues.some((item) => wanted.has(String(item)));
  });
}

/**
 * With collapsed groups, every other group is open; otherwise only one: the
 * group the address bar named, or the first.
 */
export function openGroupKeys(
  groups: readonly ListGroup[],
  collapsed: ReadonlySet<string>,
  openFirst: string | null,
): Set<string> {
  if (collapsed.size > 0) {
    return new Set(groups.filter(({ key }) => !collapsed.has(key)).map(({ key }) => key));
  }
  const first = groups.find(({ key }) => key === openFirst) ?? groups[0];
  return new Set(first ? [first.key] : []);
}

/** A set of keys as comparable text, whatever their order. */
function keyText(keys: Iterable<string>): string {
  return JSON.stringify([...keys].sort());
}

export interface GroupedListOptions<Row> {
  groups: readonly ListGroup[];
  /** The filter field the page's group-by maps to. */
  groupField: string;
  filterStore: FilterStore;
  sortConfig: Readable<SortConfig | null>;
  collapsedGroups: Readable<ReadonlySet<string>>;
  initialOpenGroupKey: Readable<string | null>;
  fetchPage: PageFetcher<Row>;
  pageSize?: number;
  /** Keeps the groups the user closed (the page's controller), so that saved options hold them. */
  setCollapsedGroups?: (keys: ReadonlySet<string>) => void;
}

export interface GroupedList<Row> {
  groups: Readable<ListGroup[]>;
  openKeys: Readable<Set<string>>;
  section(key: string): GroupSection<Row> | undefined;
  /** Opens or closes one group as the user asked, leaving the others as they are. */
  toggle(key: string): void;
  /** Stops following the stores; the page calls it when it leaves. */
  destroy(): void;
}

export function createGroupedList<Row>(options: GroupedListOptions<Row>): GroupedList<Row> {
  const { filterStore, sortConfig, groupField } = options;
  const sections = new Map(
    options.groups.map((group) => [
      group.key,
      new GroupSection<Row>(group, {
        fetchPage: options.fetchPage,
        filters: () => get(filterStore),
        sort: () => get(sortConfig),
        pageSize: options.pageSize ?? DEFAULT_PAGE_SIZE,
      }),
    ]),
  );

  const groups = derived(filterStore, (filters) =>
    shownGroups(options.groups, filters, groupField),
  );
  // The open groups follow the rule of `openGroupKeys`, except right after the
  // user's own toggle: "no collapsed group" then means every group is open.
  const openKeys = writable<Set<string>>(new Set());
  const inputs = derived(
    [groups, options.collapsedGroups, options.initialOpenGroupKey],
    (values) => values,
  );
  let seen: { shown: string; collapsed: string; openFirst: string | null } | null = null;
  let toggledCollapsed: string | null = null;

  // Groups are counted when shown; a hidden group catches up when it is shown again.
  const behind = new Set(sections.keys());
  const isShown = (key: string) => get(groups).some((group) => group.key === key);
  const stops: (() => void)[] = [];
  let firstFilters = true;
  stops.push(
    filterStore.subscribe((filters) => {
      if (!firstFilters) for (const key of sections.keys()) behind.add(key);
      firstFilters = false;
      const shown = new Set(shownGroups(options.groups, filters, groupField).map(({ key }) => key));
      for (const [key, section] of sections) {
        if (!shown.has(key) || !behind.has(key)) continue;
        behind.delete(key);
        void section.filtersChanged();
      }
    }),
  );
  let firstSort = true;
  stops.push(
    sortConfig.subscribe(() => {
      if (firstSort) {
        firstSort = false;
        return;
      }
      for (const [key, section] of sections) if (isShown(key)) void section.sortChanged();
    }),
  );
  stops.push(
    inputs.subscribe(([shown, collapsed, openFirst]) => {
      const now = {
        shown: keyText(shown.map(({ key }) => key)),
        collapsed: keyText(collapsed),
        openFirst,
      };
      const echo = now.collapsed === toggledCollapsed;
      if (echo) toggledCollapsed = null;
      const unchanged =
        seen !== null &&
        now.shown === seen.shown &&
        now.openFirst === seen.openFirst &&
        (now.collapsed === seen.collapsed || echo);
      seen = now;
      if (!unchanged) openKeys.set(openGroupKeys(shown, collapsed, openFirst));
    }),
  );
  stops.push(
    openKeys.subscribe((open) => {
      for (const [key, section] of sections) {
        if (open.has(key)) void section.open();
        else section.close();
      }
    }),
  );

  function toggle(key: string): void {
    const open = new Set(get(openKeys));
    if (!open.delete(key)) open.add(key);
    const shown = get(groups).map((group) => group.key);
    const collapsed = new Set([
      ...[...get(options.collapsedGroups)].filter((other) => !shown.includes(other)),
      ...shown.filter((other) => !open.has(other)),
    ]);
    toggledCollapsed = keyText(collapsed);
    openKeys.set(open);
    options.setCollapsedGroups?.(collapsed);
  }

  return {
    groups,
    openKeys: { subscribe: openKeys.subscribe },
    section: (key) => sections.get(key),
    toggle,
    destroy: () => {
      for (const stop of stops.splice(0)) stop();
    },
  };
}
