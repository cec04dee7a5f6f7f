/** The customer's finance and fleet figures, as the service answers them for a period. */

export type Trend = "up" | "down" | "neutral";

export interface TrendMetric {
  current: number;
  previous: number;
  /** Percent, one decimal. */
  change: number;
  trend: Trend;
}

export interface CustomerMetrics {
  outstandingBalance: TrendMetric;
  totalRevenue: TrendMetric;
  invoiceCounts: {
    paid: number;
    overdue: number;
    sent: number;
    partialPaid: number;
    total: number;
  };
  lastPayment: { amount: number | null; date: string | null; method: string | null };
}

export interface FleetMetrics {
  equipment: { total: number; byType: { typeName: string; count: number }[] };
  costs: { totalRevenue: TrendMetric; averagePerEquipment: number };
  worksheets: { completedInPeriod: number; inProgress: number };
  lastService: { equipmentName: string | null; date: string | null };
}

export interface DateRange {
  start: Date;
  end: Date;
}
